/*
 * Maps a virtual key to its scan code; 0 means none.
 */
#include "platform/win32/Win32ScanCodes.h"

#include <windows.h>

std::uint16_t Win32ScanCodes::scanCode(std::uint8_t virtualKey) {
  return static_cast<std::uint16_t>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
}
