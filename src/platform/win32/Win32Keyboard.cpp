#include "platform/win32/Win32Keyboard.h"

#include <windows.h>

std::uint16_t Win32Keyboard::keyState(std::int32_t code) {
  return static_cast<std::uint16_t>(GetAsyncKeyState(code));
}

void InjectKey(std::uint8_t code, bool up, KeyScan scan) {
  DWORD flags = up ? KEYEVENTF_KEYUP : 0;
  if (scan.extended) flags |= KEYEVENTF_EXTENDEDKEY;
  keybd_event(code, static_cast<BYTE>(scan.code), flags, 0);
}

void Win32Keyboard::sendKey(std::uint8_t code, bool up, KeyScan scan) {
  // Marked before the key can be down, cleared once its key-up is in the input stream: a
  // guard reading the record never misses a held key.
  if (!up) held_.willPress(code);
  InjectKey(code, up, scan);
  if (up) held_.released(code);
}

void Win32Beeper::beep() {
  MessageBeep(0);
}
