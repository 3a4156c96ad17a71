#include "platform/win32/Win32FrontWindow.h"

#include <windows.h>

#include <string>

#include "desktop/ShellWindows.h"

namespace {

// Class and executable names are ASCII: anything else matches no shell name anyway.
std::string Ascii(const wchar_t* text) {
  std::string ascii;
  for (; *text; ++text) ascii += *text < 0x80 ? static_cast<char>(*text) : '?';
  return ascii;
}

std::string ClassOf(HWND window) {
  wchar_t name[256] = {};
  GetClassNameW(window, name, 256);
  return Ascii(name);
}

// The file name of the executable of the process; empty where it cannot be asked.
std::string ExecutableNameOf(DWORD processId) {
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return {};
  wchar_t path[MAX_PATH] = {};
  DWORD length = MAX_PATH;
  const BOOL known = QueryFullProcessImageNameW(process, 0, path, &length);
  CloseHandle(process);
  if (!known) return {};
  const std::string full = Ascii(path);
  return full.substr(full.find_last_of('\\') + 1);
}

bool IsShellWindow(HWND window, DWORD processId) {
  switch (WindowsClassVerdictOf(ClassOf(window))) {
    case WindowsClassVerdict::Shell:
      return true;
    case WindowsClassVerdict::AskProgram:
      return IsWindowsShellProgram(ExecutableNameOf(processId));
    case WindowsClassVerdict::Application:
      break;
  }
  return false;
}

}  // namespace

FrontWindow::Id Win32FrontWindow::front() {
  const HWND foreground = GetForegroundWindow();
  if (!foreground) return NoWindow;
  const HWND root = GetAncestor(foreground, GA_ROOTOWNER);
  DWORD process = 0;
  GetWindowThreadProcessId(root, &process);
  if (process == GetCurrentProcessId() || IsShellWindow(root, process)) return NoWindow;
  return reinterpret_cast<Id>(root);
}

bool Win32FrontWindow::exists(Id window) {
  return IsWindow(reinterpret_cast<HWND>(window)) != FALSE;
}
