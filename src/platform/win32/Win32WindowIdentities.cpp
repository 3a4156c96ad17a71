/*
 * Describes a window by its program's file name, its class and its title. Each part is looked up
 * separately, so one that fails stays empty and the rest are kept.
 */
#include "platform/win32/Win32WindowIdentities.h"

#include <windows.h>

#include "desktop/ProgramName.h"
#include "text/WideText.h"

namespace {

std::string ProgramOf(HWND window) {
  DWORD processId = 0;
  GetWindowThreadProcessId(window, &processId);
  const HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
  if (!process) return {};
  wchar_t path[MAX_PATH * 4];
  DWORD length = static_cast<DWORD>(std::size(path));
  // `length` goes in as the buffer's size and comes out as the path's length without the null.
  const bool read = QueryFullProcessImageNameW(process, 0, path, &length) != FALSE;
  CloseHandle(process);
  return read ? FileNameOf(Narrow({path, length})) : std::string();
}

}  // namespace

WindowIdentity Win32WindowIdentities::identify(FrontWindow::Id id) {
  const auto window = reinterpret_cast<HWND>(id);
  WindowIdentity identity;
  identity.program = ProgramOf(window);
  wchar_t text[512];
  const int classLength = GetClassNameW(window, text, static_cast<int>(std::size(text)));
  if (classLength > 0) identity.classes.push_back(Narrow({text, std::size_t(classLength)}));
  // The buffer can be reused because the class was already copied out; a title is cut at 511
  // characters.
  const int titleLength = GetWindowTextW(window, text, static_cast<int>(std::size(text)));
  if (titleLength > 0) identity.title = Narrow({text, std::size_t(titleLength)});
  return identity;
}
