#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/TrayIcon.h"

// The program's icon in the notification area, through the shell (Shell_NotifyIconW, version 4).
// Its messages come to the window that owns it, which hands them to `handle`.
class NotifyIcon : public TrayIcon {
 public:
  explicit NotifyIcon(HWND window);
  ~NotifyIcon() override;
  NotifyIcon(const NotifyIcon&) = delete;
  NotifyIcon& operator=(const NotifyIcon&) = delete;

  void show(const TrayLook& look) override;
  void hide() override;
  // The icon's own messages and the shell's restart: true where the message was the icon's.
  bool handle(UINT message, WPARAM wParam, LPARAM lParam);

 private:
  NOTIFYICONDATAW data(UINT flags) const;
  // Adds the icon as it stands, as the shell asks of every icon when it starts again.
  void add();
  void popUpMenu(int x, int y);

  HWND window_;
  UINT taskbarCreated_;
  HICON icon_ = nullptr;
  std::wstring tip_;
  bool shown_ = false;
};
