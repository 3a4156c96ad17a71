/*
 * Registers a window for raw keyboard and mouse input and turns the records into key and button
 * moves. A WM_INPUT leads to read, which tells its own record and then drains the queue through
 * readWaiting. Both hand records to tellInput, which finds the virtual key and passes the move to
 * tell by way of the dispatch.
 */
#include "platform/win32/Win32KeyEvents.h"

#include "keys/RawKeys.h"

#include <cstdint>

namespace {

constexpr USHORT kGenericDesktop = 0x01;
constexpr USHORT kMouse = 0x02;
constexpr USHORT kKeyboard = 0x06;

}  // namespace

Win32KeyEvents::Win32KeyEvents(EventDispatch& dispatch)
    : dispatch_(dispatch), window_([this](UINT message, WPARAM, LPARAM lParam) {
        if (message == WM_INPUT) read(reinterpret_cast<HRAWINPUT>(lParam));
        return false;  // the default processing cleans up after the raw input
      }) {}

// Each device on its own: the removal of one not registered must not undo the other.
void Win32KeyEvents::listen(Heard heard) {
  const struct {
    USHORT usage;
    bool on;
  } devices[] = {{kKeyboard, heard != Heard::Nothing}, {kMouse, heard == Heard::KeysAndButtons}};
  for (const auto& wanted : devices) {
    RAWINPUTDEVICE device{};
    device.usUsagePage = kGenericDesktop;
    device.usUsage = wanted.usage;
    device.dwFlags = wanted.on ? RIDEV_INPUTSINK : RIDEV_REMOVE;
    // RIDEV_REMOVE needs a null target: with a window given, the registration call fails.
    device.hwndTarget = wanted.on ? window_.handle() : nullptr;
    RegisterRawInputDevices(&device, 1, sizeof device);
  }
}

void Win32KeyEvents::tellThroughDispatch(std::uint16_t key, bool down) {
  dispatch_.run([this, key, down] { tell(key, down); });
}

void Win32KeyEvents::read(HRAWINPUT handle) {
  RAWINPUT input{};
  UINT size = sizeof input;
  // A failed read loses this record alone; those waiting behind it are still read.
  if (GetRawInputData(handle, RID_INPUT, &input, &size, sizeof(RAWINPUTHEADER)) !=
      static_cast<UINT>(-1)) {
    tellInput(input);
  }
  readWaiting();
}

void Win32KeyEvents::readWaiting() {
  // Blocks of whole records, aligned as the system writes them.
  alignas(8) static BYTE buffer[64 * sizeof(RAWINPUT)];
  for (;;) {
    UINT size = sizeof buffer;
    const UINT count =
        GetRawInputBuffer(reinterpret_cast<RAWINPUT*>(buffer), &size, sizeof(RAWINPUTHEADER));
    // Zero means that nothing is waiting, -1 that the call failed; either ends the loop.
    if (count == 0 || count == static_cast<UINT>(-1)) return;
    const RAWINPUT* input = reinterpret_cast<const RAWINPUT*>(buffer);
    for (UINT i = 0; i < count; ++i) {
      tellInput(*input);
      // The next record starts at the next 8-byte boundary (NEXTRAWINPUTBLOCK).
      const auto next = reinterpret_cast<std::uintptr_t>(input) + input->header.dwSize;
      // Adding 7 and clearing the low three bits rounds up: a 44-byte record starting on a
      // boundary puts the next one 48 bytes on.
      input = reinterpret_cast<const RAWINPUT*>((next + 7) & ~std::uintptr_t{7});
    }
  }
}

void Win32KeyEvents::tellInput(const RAWINPUT& input) {
  if (input.header.dwType == RIM_TYPEKEYBOARD) {
    const RAWKEYBOARD& keyboard = input.data.keyboard;
    // 255: a part of a longer sequence (a Print Screen or Pause of old), no key of its own.
    if (keyboard.VKey != 0 && keyboard.VKey != 0xFF) {
      // Input injected by a program carries a null device handle, which the last field passes on.
      const RawKeyEvent event{keyboard.VKey, keyboard.MakeCode, (keyboard.Flags & RI_KEY_E0) != 0,
                              input.header.hDevice != nullptr};
      // The low bit is the toggle state of Num Lock, not whether its key is held down.
      const bool numLock = (GetKeyState(VK_NUMLOCK) & 1) != 0;
      // Holding a key sends further makes without a break, so a repeated press is told as down
      // again.
      tellThroughDispatch(VirtualKeyOfRawKey(event, numLock), (keyboard.Flags & RI_KEY_BREAK) == 0);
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
    // One record can carry several button changes, so each flag is tested on its own, a press
    // before a release; plain movement sets none and tells nothing.
    for (const auto& button : buttons) {
      if (flags & button.down) tellThroughDispatch(button.key, true);
      if (flags & button.up) tellThroughDispatch(button.key, false);
    }
  }
}
