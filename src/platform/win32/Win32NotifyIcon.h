#pragma once

#include <windows.h>
// After windows.h, which it needs.
#include <shellapi.h>

#include <string>

#include "platform/win32/Win32MessageWindow.h"
#include "ports/TrayIcon.h"

// The program's icon in the notification area, through the shell (Shell_NotifyIconW, version 4).
// Its messages, and the shell's word that it started again, come to a hidden top-level window
// of its own (a message-only window hears no broadcast).
class Win32NotifyIcon : public TrayIcon {
 public:
  Win32NotifyIcon();
  ~Win32NotifyIcon() override;
  Win32NotifyIcon(const Win32NotifyIcon&) = delete;
  Win32NotifyIcon& operator=(const Win32NotifyIcon&) = delete;

  void show(const TrayLook& look) override;
  void hide() override;

 private:
  // The icon's own messages and the shell's restart: true where the message was the icon's.
  bool handle(UINT message, WPARAM wParam, LPARAM lParam);
  NOTIFYICONDATAW data(UINT flags) const;
  // Adds the icon as it stands, as the shell asks of every icon when it starts again.
  void add();
  void popUpMenu(int x, int y);

  UINT taskbarCreated_;
  Win32MessageWindow window_;
  HICON icon_ = nullptr;
  std::wstring tip_;
  bool shown_ = false;
};
