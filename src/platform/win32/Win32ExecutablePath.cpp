/*
 * Asks Windows for the module's path with a buffer doubled until the result fits; a failed call
 * gives an empty string.
 */
#include "platform/win32/Win32ExecutablePath.h"

#include <windows.h>

std::wstring ExecutablePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}
