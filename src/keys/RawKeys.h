#pragma once

#include <cstdint>

// A key event as the system's raw keyboard input gives it: the virtual-key code it names, the
// make code the keyboard sent with its E0 prefix, and whether a keyboard sent it (an injected
// event comes from no device, and its virtual-key code is the one the sender chose).
struct RawKeyEvent {
  std::uint16_t virtualKey;
  std::uint16_t makeCode;
  bool e0;
  bool fromDevice;
};

// The virtual-key code the key state reads down for this event: Shift, Ctrl and Alt by their
// side; a keypad key by Num Lock, as raw input names the keypad by its navigation keys
// (Insert for 0, End for 1...) whatever Num Lock says.
std::uint16_t VirtualKeyOfRawKey(const RawKeyEvent& event, bool numLock);
