#include "platform/win32/Win32KeyEvents.h"

#include "keys/RawKeys.h"

namespace {

constexpr USHORT kGenericDesktop = 0x01;
constexpr USHORT kMouse = 0x02;
constexpr USHORT kKeyboard = 0x06;

}  // namespace

void Win32KeyEvents::setWindow(HWND window) {
  window_ = window;
  apply();
}

void Win32KeyEvents::listen(Heard heard) {
  heard_ = heard;
  apply();
}

// Each device on its own: the removal of one not registered must not undo the other.
void Win32KeyEvents::apply() {
  if (!window_) return;
  const struct {
    USHORT usage;
    bool on;
  } devices[] = {{kKeyboard, heard_ != Heard::Nothing}, {kMouse, heard_ == Heard::KeysAndButtons}};
  for (const auto& wanted : devices) {
    RAWINPUTDEVICE device{};
    device.usUsagePage = kGenericDesktop;
    device.usUsage = wanted.usage;
    device.dwFlags = wanted.on ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    device.hwndTarget = wanted.on ? window_ : nullptr;
    RegisterRawInputDevices(&device, 1, sizeof device);
  }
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
      const RawKeyEvent event{keyboard.VKey, keyboard.MakeCode, (keyboard.Flags & RI_KEY_E0) != 0,
                              input.header.hDevice != nullptr};
      const bool numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
      moves.push_back({VirtualKeyOfRawKey(event, numLock), (keyboard.Flags & RI_KEY_BREAK) == 0});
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
