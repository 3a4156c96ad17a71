#include "platform/win32/Win32FrontWindow.h"

#include <windows.h>

FrontWindow::Id Win32FrontWindow::front() {
  const HWND foreground = GetForegroundWindow();
  if (!foreground) return NoWindow;
  const HWND root = GetAncestor(foreground, GA_ROOTOWNER);
  DWORD process = 0;
  GetWindowThreadProcessId(root, &process);
  if (process == GetCurrentProcessId()) return NoWindow;
  return reinterpret_cast<Id>(root);
}

bool Win32FrontWindow::exists(Id window) {
  return IsWindow(reinterpret_cast<HWND>(window)) != FALSE;
}
