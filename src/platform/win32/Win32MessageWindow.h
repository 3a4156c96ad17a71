#pragma once

#include <windows.h>

#include <functional>

// A hidden window that only receives messages (by default a child of HWND_MESSAGE: never shown,
// never enumerated), for an adapter the system tells things by window messages. Each message goes
// to `handle`, which answers whether it took it; the rest get the default processing.
class Win32MessageWindow {
 public:
  using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

  // A message-only window, or a hidden top-level one, which hears what the system broadcasts
  // to every window (the shell starting again) as well.
  enum class Kind { MessageOnly, HiddenTopLevel };
  explicit Win32MessageWindow(Handler handle, Kind kind = Kind::MessageOnly);
  ~Win32MessageWindow();
  Win32MessageWindow(const Win32MessageWindow&) = delete;
  Win32MessageWindow& operator=(const Win32MessageWindow&) = delete;

  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Handler handle_;
  HWND window_ = nullptr;
};
