#include "platform/win32/Win32FrontWindow.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "desktop/IntegrityLevels.h"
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

namespace {
// The integrity level (its mandatory label's RID) of a process's token; nothing where it
// cannot be read.
std::optional<DWORD> IntegrityLevelOf(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return std::nullopt;
  DWORD size = 0;
  GetTokenInformation(token, TokenIntegrityLevel, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  std::optional<DWORD> level;
  if (size && GetTokenInformation(token, TokenIntegrityLevel, buffer.data(), size, &size)) {
    const auto* label = reinterpret_cast<const TOKEN_MANDATORY_LABEL*>(buffer.data());
    const DWORD count = *GetSidSubAuthorityCount(label->Label.Sid);
    if (count > 0) level = *GetSidSubAuthority(label->Label.Sid, count - 1);
  }
  CloseHandle(token);
  return level;
}
}  // namespace

bool Win32FrontWindow::runsAboveUs(Id window) {
  if (window == NoWindow) return false;
  DWORD processId = 0;
  GetWindowThreadProcessId(reinterpret_cast<HWND>(window), &processId);
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  // A process this one may not even ask about runs above it.
  if (!process) return GetLastError() == ERROR_ACCESS_DENIED;
  const auto theirs = IntegrityLevelOf(process);
  CloseHandle(process);
  const auto ours = IntegrityLevelOf(GetCurrentProcess());
  return RunsAbove(theirs, ours);
}

bool Win32FrontWindow::exists(Id window) {
  return IsWindow(reinterpret_cast<HWND>(window)) != FALSE;
}
