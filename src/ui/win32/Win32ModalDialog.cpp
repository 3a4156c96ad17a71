/*
 * Builds a popup window with controls and runs it modally over its owner. The constructor
 * registers the window class and creates the window hidden, the control functions then fill it,
 * and run shows it and pumps messages until it is closed. Proc passes window messages to the
 * caller's handler, which ends the dialog through close. Both close and the window's close button
 * only set done_; run sees the flag, enables the owner again and destroys the window. An object
 * serves a single run, since nothing creates the window a second time.
 */
#include "ui/win32/Win32ModalDialog.h"

#include <commctrl.h>

#include "desktop/DpiScale.h"
#include "text/WideText.h"
#include "ui/ScreenPlacement.h"
#include "ui/win32/Win32WindowObject.h"

namespace {

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDialogExStyle = WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT;

// Over the window the user is looking at, wholly on its screen.
POINT PlaceOver(HWND owner, int width, int height) {
  RECT ownerRect;
  GetWindowRect(owner, &ownerRect);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(owner, MONITOR_DEFAULTTONEAREST), &monitor);
  // The work area leaves out the task bar, so the dialog is not placed beneath it.
  const RECT& area = monitor.rcWork;
  const ScreenPosition place =
      CenteredOver({ownerRect.left, ownerRect.top, ownerRect.right, ownerRect.bottom}, width,
                   height, {area.left, area.top, area.right, area.bottom});
  return {place.left, place.top};
}

}  // namespace

Win32ModalDialog::Win32ModalDialog(HINSTANCE instance, const wchar_t* className, HWND owner,
                                   HFONT font, int dpi, Language language, Text title,
                                   int clientWidth, int clientHeight, Handler handle)
    : instance_(instance),
      owner_(owner),
      font_(font),
      dpi_(dpi),
      language_(language),
      handle_(std::move(handle)) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Proc;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = className;
  RegisterClassExW(&windowClass);  // registered once; later calls find it there

  // The layout gives the client area, so the frame is added around the scaled size, at the same
  // DPI.
  RECT frame{0, 0, ScaleForDpi(clientWidth, dpi), ScaleForDpi(clientHeight, dpi)};
  AdjustWindowRectExForDpi(&frame, kDialogStyle, FALSE, kDialogExStyle, static_cast<UINT>(dpi));
  const int width = frame.right - frame.left, height = frame.bottom - frame.top;
  const POINT place = PlaceOver(owner, width, height);
  window_ =
      CreateWindowExW(kDialogExStyle, className, Widen(Say(title, language)).c_str(), kDialogStyle,
                      place.x, place.y, width, height, owner, nullptr, instance, this);
}

Win32ModalDialog::~Win32ModalDialog() {
  // Only for a dialog that was never run: run destroys the window itself and clears window_.
  if (window_) DestroyWindow(window_);
}

HWND Win32ModalDialog::create(const wchar_t* kind, DWORD style, DWORD exStyle,
                              const layout::Control& control, int extraHeight) {
  layout::Box box = layout::ScaleForDpi(control.box, dpi_);
  box.height += ScaleForDpi(extraHeight, dpi_);
  const HWND child = CreateWindowExW(
      exStyle, kind, Widen(Say(control.caption, language_)).c_str(), WS_CHILD | WS_VISIBLE | style,
      box.left, box.top, box.width, box.height, window_,
      reinterpret_cast<HMENU>(static_cast<INT_PTR>(control.id)), instance_, nullptr);
  SendMessageW(child, WM_SETFONT, reinterpret_cast<WPARAM>(font_), TRUE);
  return child;
}

HWND Win32ModalDialog::label(const layout::Control& control) {
  return create(L"STATIC", SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, control);
}

HWND Win32ModalDialog::edit(const layout::Control& control) {
  return create(L"EDIT", WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, control);
}

HWND Win32ModalDialog::field(const layout::Control& label, const layout::Control& edit) {
  this->label(label);
  return this->edit(edit);
}

HWND Win32ModalDialog::keyBox(const layout::Control& label, const layout::Control& box) {
  constexpr int kDropDownItems = 8;
  this->label(label);
  return create(WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0, box,
                kDropDownItems * layout::KeyListItemHeight + 2);
}

HWND Win32ModalDialog::checkBox(const layout::Control& control) {
  return create(L"BUTTON", WS_TABSTOP | BS_AUTOCHECKBOX, 0, control);
}

HWND Win32ModalDialog::button(const layout::Control& control) {
  return create(L"BUTTON", WS_TABSTOP | BS_PUSHBUTTON, 0, control);
}

HWND Win32ModalDialog::defaultButton(const layout::Control& control) {
  return create(L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, control);
}

HWND Win32ModalDialog::listBox(const layout::Control& control) {
  return create(L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                WS_EX_CLIENTEDGE, control);
}

void Win32ModalDialog::run(HWND focus) {
  EnableWindow(owner_, FALSE);
  ShowWindow(window_, SW_SHOW);
  if (focus) SetFocus(focus);
  MSG message{};
  // The null filter takes messages for every window of the thread, so the rest of the program
  // keeps working meanwhile. GetMessageW answers 0 for WM_QUIT and -1 on an error; both end the
  // loop.
  while (!done_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Gives the window dialog keys: Tab moves between the controls, and Esc reaches the handler as
    // WM_COMMAND with IDCANCEL.
    if (!IsDialogMessageW(window_, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  // The loop has taken WM_QUIT off the queue; it is posted again with its exit code, or the outer
  // message loop would never end.
  if (message.message == WM_QUIT) PostQuitMessage(static_cast<int>(message.wParam));
  // Enabled before the dialog goes: Windows does not activate a disabled owner and would bring
  // another window forward.
  EnableWindow(owner_, TRUE);
  SetActiveWindow(owner_);
  DestroyWindow(window_);
  window_ = nullptr;
}

LRESULT CALLBACK Win32ModalDialog::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* dialog = WindowObject<Win32ModalDialog>(window, message, lParam);
  if (dialog) {
    if (message == WM_CLOSE) {
      // Not left to DefWindowProcW, which would destroy the window at once, while the owner is
      // still disabled. The handler does not see this message.
      dialog->done_ = true;
      return 0;
    }
    // A message the handler takes is answered with 0, so it cannot return another result.
    if (dialog->handle_(message, wParam, lParam)) return 0;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}
