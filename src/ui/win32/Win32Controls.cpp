#include "ui/win32/Win32Controls.h"

#include "ui/win32/WideText.h"

std::string WindowText(HWND window) {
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
  const HGDIOBJ oldFont =
      SelectObject(dc, reinterpret_cast<HFONT>(SendMessageW(label, WM_GETFONT, 0, 0)));
  SIZE extent{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
  SelectObject(dc, oldFont);
  ReleaseDC(label, dc);
  RECT rect;
  GetClientRect(label, &rect);
  if (extent.cx > rect.right) {
    SetWindowPos(label, nullptr, 0, 0, extent.cx, rect.bottom,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

int Win32Form::top() const {
  RECT rect;
  GetWindowRect(window_, &rect);
  return rect.top;
}

int Win32Form::left() const {
  RECT rect;
  GetWindowRect(window_, &rect);
  return rect.left;
}

void Win32Form::setTop(int top) {
  SetWindowPos(window_, nullptr, left(), top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32Form::setLeft(int left) {
  SetWindowPos(window_, nullptr, left, top(), 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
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
