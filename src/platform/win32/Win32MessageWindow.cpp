/*
 * Ties a window procedure to a C++ object: the constructor passes `this` through window creation,
 * and Proc stores it in the window's user data and offers messages to the object's handler from
 * then on. Because the window keeps that raw address, the object must stay where it is while the
 * window exists.
 */
#include "platform/win32/Win32MessageWindow.h"

namespace {
constexpr const wchar_t* kClassName = L"KeyhammerMessages";
}  // namespace

Win32MessageWindow::Win32MessageWindow(Handler handle, Kind kind) : handle_(std::move(handle)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = Proc;
  windowClass.hInstance = instance;
  windowClass.lpszClassName = kClassName;
  RegisterClassExW(&windowClass);  // registered once; later calls find it there
  window_ = kind == Kind::MessageOnly
                ? CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  instance, this)
                : CreateWindowExW(WS_EX_TOOLWINDOW, kClassName, L"", WS_POPUP, 0, 0, 0, 0, nullptr,
                                  nullptr, instance, this);
}

Win32MessageWindow::~Win32MessageWindow() {
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Win32MessageWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // WM_NCCREATE carries the pointer given to CreateWindowExW; a message that comes before it finds
  // none and gets the default processing.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(
        window, GWLP_USERDATA,
        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* self = reinterpret_cast<Win32MessageWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  // A handler must not take WM_NCCREATE: answering it with 0 makes the creation fail.
  if (self && self->handle_ && self->handle_(message, wParam, lParam)) return 0;
  return DefWindowProcW(window, message, wParam, lParam);
}
