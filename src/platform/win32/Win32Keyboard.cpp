#include "platform/win32/Win32Keyboard.h"

#include <windows.h>

std::uint16_t Win32Keyboard::keyState(std::int32_t code) {
  return static_cast<std::uint16_t>(GetAsyncKeyState(code));
}

void InjectKey(std::uint8_t code, bool up) {
  keybd_event(code, 0, up ? KEYEVENTF_KEYUP : 0, 0);
}

void Win32Keyboard::sendKey(std::uint8_t code, bool up) {
  // Marked before the key can be down, cleared once its key-up is in the input stream: a
  // guard reading the record never misses a held key.
  if (!up) held_.willPress(code);
  InjectKey(code, up);
  if (up) held_.released(code);
}

void Win32Beeper::beep() {
  MessageBeep(0);
}
