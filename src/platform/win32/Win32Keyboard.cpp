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

std::uint16_t Win32Keyboard::buttonState(std::uint8_t button) {
  // The key state knows the buttons by these same codes.
  return static_cast<std::uint16_t>(GetAsyncKeyState(button));
}

void InjectButton(std::uint8_t button, bool up) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  switch (button) {
    case VK_LBUTTON:
      input.mi.dwFlags = up ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
      break;
    case VK_RBUTTON:
      input.mi.dwFlags = up ? MOUSEEVENTF_RIGHTUP : MOUSEEVENTF_RIGHTDOWN;
      break;
    case VK_MBUTTON:
      input.mi.dwFlags = up ? MOUSEEVENTF_MIDDLEUP : MOUSEEVENTF_MIDDLEDOWN;
      break;
    case VK_XBUTTON1:
    case VK_XBUTTON2:
      input.mi.dwFlags = up ? MOUSEEVENTF_XUP : MOUSEEVENTF_XDOWN;
      input.mi.mouseData = button == VK_XBUTTON1 ? XBUTTON1 : XBUTTON2;
      break;
    default:
      return;
  }
  SendInput(1, &input, sizeof input);
}

void Win32Keyboard::sendButton(std::uint8_t button, bool up) {
  if (!up) held_.willPressButton(button);
  InjectButton(button, up);
  if (up) held_.releasedButton(button);
}

void Win32Beeper::beep() {
  MessageBeep(0);
}
