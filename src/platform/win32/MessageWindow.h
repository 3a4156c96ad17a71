#pragma once

#include <windows.h>

#include <functional>

// A hidden window that only receives messages (a child of HWND_MESSAGE: never shown, never
// enumerated), for an adapter the system tells things by window messages. Each message goes
// to `handle`, which answers whether it took it; the rest get the default processing.
class MessageWindow {
 public:
  using Handler = std::function<bool(UINT message, WPARAM wParam, LPARAM lParam)>;

  explicit MessageWindow(Handler handle);
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  HWND handle() const { return window_; }

 private:
  static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  Handler handle_;
  HWND window_ = nullptr;
};
