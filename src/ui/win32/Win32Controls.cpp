/*
 * Implements the window logic's control interfaces with Win32 calls and messages, converting text
 * between UTF-8 and UTF-16 at this edge. The form's top and left come from its restored placement,
 * not its current rectangle, so they hold while it is minimised. The wrappers keep no copy of a
 * control's text or selection: they ask the window itself.
 */
#include "ui/win32/Win32Controls.h"

#include "text/WideText.h"

std::string WindowText(HWND window) {
  // One unit more for the terminator GetWindowTextW writes; the resize then cuts the string to the
  // count returned. A text of 3 units gets a buffer of 4 and ends at 3.
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(
      static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void SetWindowTextUtf8(HWND window, const std::string& text) {
  SetWindowTextW(window, Widen(text).c_str());
}

void FitLabelToText(HWND label) {
  const std::wstring text = Widen(WindowText(label));
  HDC dc = GetDC(label);
  // A fresh DC has the system font, so the label's own is selected for measuring, and the old one
  // is put back before the release.
  const HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, oldFont);
  ReleaseDC(label, dc);
  RECT rect;
  GetClientRect(label, &rect);
  // Client coordinates start at 0, so right is the width. A 120-pixel text widens a 100-pixel
  // label to 120; an 80-pixel text leaves it at 100.
  if (extent.cx > rect.right) {
    SetWindowPos(label, nullptr, 0, 0, extent.cx, rect.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

namespace {

// The window's restored position in screen coordinates, whether it is shown normally, minimised
// (where its rectangle is -32000, -32000) or maximised.
RECT NormalPosition(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  GetWindowPlacement(window, &placement);
  RECT rect = placement.rcNormalPosition;
  // The placement is in workspace coordinates: relative to the monitor's work area.
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor)) {
    // With a 40-pixel task bar at the top of the monitor, a workspace top of 100 becomes 140 on
    // the screen.
    OffsetRect(&rect, monitor.rcWork.left - monitor.rcMonitor.left,
               monitor.rcWork.top - monitor.rcMonitor.top);
  }
  return rect;
}

BOOL CALLBACK AddWorkArea(HMONITOR handle, HDC, LPRECT, LPARAM areas) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (GetMonitorInfoW(handle, &monitor)) {
    const RECT& work = monitor.rcWork;
    reinterpret_cast<std::vector<ScreenRect>*>(areas)->push_back(
        {work.left, work.top, work.right, work.bottom});
  }
  // TRUE goes on to the next monitor, even after one whose data could not be read.
  return TRUE;
}

}  // namespace

int Win32Form::top() const {
  return NormalPosition(window_).top;
}

int Win32Form::left() const {
  return NormalPosition(window_).left;
}

WindowFrame Win32Form::frame() const {
  RECT rect;
  GetWindowRect(window_, &rect);
  // Border and caption: from the window's top edge to its client area.
  POINT clientOrigin{0, 0};
  ClientToScreen(window_, &clientOrigin);
  return {rect.right - rect.left, rect.bottom - rect.top, clientOrigin.y - rect.top};
}

std::vector<ScreenRect> Win32Form::workAreas() const {
  std::vector<ScreenRect> areas;
  EnumDisplayMonitors(nullptr, nullptr, AddWorkArea, reinterpret_cast<LPARAM>(&areas));
  return areas;
}

void Win32Form::setTop(int top) {
  // SetWindowPos takes both coordinates, so the other one is read back and passed along.
  SetWindowPos(window_, nullptr, left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::setLeft(int left) {
  SetWindowPos(window_, nullptr, left, top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::setStayOnTop(bool onTop) {
  // No SWP_NOZORDER here: the place in the z-order is what changes.
  SetWindowPos(window_, onTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void Win32Form::bringToFront() {
  // A minimised program has its application window minimised, so that is restored before the form
  // is shown and activated.
  if (IsIconic(application_)) ShowWindow(application_, SW_RESTORE);
  ShowWindow(window_, SW_SHOW);
  SetForegroundWindow(window_);
}

HCURSOR Win32Form::cursorHandle() const {
  return LoadCursorW(nullptr, cursor_ == PointerShape::HandPoint ? IDC_HAND : IDC_ARROW);
}

void Win32ComboBox::addItem(const std::string& item) {
  SendMessageW(window_, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
}

bool Win32CheckBox::checked() const {
  return SendMessageW(window_, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void Win32CheckBox::setChecked(bool checked) {
  SendMessageW(window_, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void Win32ComboBox::clearItems() {
  // Emptying the list empties the edit field too: its text is put back.
  const std::string text = WindowText(window_);
  SendMessageW(window_, CB_RESETCONTENT, 0, 0);
  SetWindowTextUtf8(window_, text);
}

void Win32ListBox::setItems(const std::vector<std::string>& items) {
  // Emptying the list also drops the selection, so a caller that wants it kept has to set it
  // again.
  SendMessageW(window_, LB_RESETCONTENT, 0, 0);
  for (const std::string& item : items) {
    SendMessageW(window_, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Widen(item).c_str()));
  }
}

int Win32ListBox::selected() const {
  const LRESULT index = SendMessageW(window_, LB_GETCURSEL, 0, 0);
  return index == LB_ERR ? -1 : static_cast<int>(index);
}

void Win32ListBox::setSelected(int index) {
  // An index of -1 clears the selection. The message brings no LBN_SELCHANGE, so a selection made
  // by code is not taken for the user's.
  SendMessageW(window_, LB_SETCURSEL, static_cast<WPARAM>(index), 0);
}
