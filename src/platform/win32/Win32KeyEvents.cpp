#include "platform/win32/Win32KeyEvents.h"

namespace {

constexpr USHORT kGenericDesktop = 0x01;
constexpr USHORT kMouse = 0x02;
constexpr USHORT kKeyboard = 0x06;

// The key a keyboard event is of, Shift, Ctrl and Alt by their side.
std::uint16_t KeyOf(const RAWKEYBOARD& keyboard) {
  const bool right = (keyboard.Flags & RI_KEY_E0) != 0;
  switch (keyboard.VKey) {
    case VK_SHIFT:
      return keyboard.MakeCode == 0x36 ? VK_RSHIFT : VK_LSHIFT;
    case VK_CONTROL:
      return right ? VK_RCONTROL : VK_LCONTROL;
    case VK_MENU:
      return right ? VK_RMENU : VK_LMENU;
    default:
      return keyboard.VKey;
  }
}

}  // namespace

void Win32KeyEvents::setWindow(HWND window) {
  window_ = window;
  apply();
}

void Win32KeyEvents::listen(bool on) {
  on_ = on;
  apply();
}

void Win32KeyEvents::apply() {
  if (!window_) return;
  RAWINPUTDEVICE devices[2] = {};
  for (RAWINPUTDEVICE& device : devices) {
    device.usUsagePage = kGenericDesktop;
    device.dwFlags = on_ ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    device.hwndTarget = on_ ? window_ : nullptr;
  }
  devices[0].usUsage = kKeyboard;
  devices[1].usUsage = kMouse;
  RegisterRawInputDevices(devices, 2, sizeof(RAWINPUTDEVICE));
}

std::vector<KeyMove> Win32KeyEvents::Read(HRAWINPUT handle) {
  RAWINPUT input{};
  UINT size = sizeof input;
  std::vector<KeyMove> moves;
  if (GetRawInputData(handle, RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) ==
      static_cast<UINT>(-1)) {
    return moves;
  }
  if (input.header.dwType == RIM_TYPEKEYBOARD) {
    const RAWKEYBOARD& keyboard = input.data.keyboard;
    // 255: a part of a longer sequence (a Print Screen or Pause of old), no key of its own.
    if (keyboard.VKey != 0 && keyboard.VKey != 0xFF) {
      moves.push_back({KeyOf(keyboard), (keyboard.Flags & RI_KEY_BREAK) == 0});
    }
  } else if (input.header.dwType == RIM_TYPEMOUSE) {
    const USHORT flags = input.data.mouse.usButtonFlags;
    const struct {
      USHORT down, up;
      std::uint16_t key;
    } buttons[] = {{RI_MOUSE_LEFT_BUTTON_DOWN, RI_MOUSE_LEFT_BUTTON_UP, VK_LBUTTON},
                   {RI_MOUSE_RIGHT_BUTTON_DOWN, RI_MOUSE_RIGHT_BUTTON_UP, VK_RBUTTON},
                   {RI_MOUSE_MIDDLE_BUTTON_DOWN, RI_MOUSE_MIDDLE_BUTTON_UP, VK_MBUTTON},
                   {RI_MOUSE_BUTTON_4_DOWN, RI_MOUSE_BUTTON_4_UP, VK_XBUTTON1},
                   {RI_MOUSE_BUTTON_5_DOWN, RI_MOUSE_BUTTON_5_UP, VK_XBUTTON2}};
    for (const auto& button : buttons) {
      if (flags & button.down) moves.push_back({button.key, true});
      if (flags & button.up) moves.push_back({button.key, false});
    }
  }
  return moves;
}
