#pragma once

#include <cstdint>
#include <vector>

// Where a Windows virtual-key code sits on a Japanese 106/109 keyboard, as Linux input key
// codes (the X server's keycode is the input key code + 8), for systems without virtual keys.

// The physical keys a virtual-key code stands for, the one to press first. Shift, Ctrl, Alt,
// Enter and 半角/全角 have two keys each, either of which reads as the virtual key. Empty when
// no key carries the code.
std::vector<std::uint16_t> InputKeysOfVirtualKey(std::int32_t virtualKey);

// The virtual-key code a Windows user would see for a physical key; 0 when there is none.
std::uint8_t VirtualKeyOfInputKey(std::uint16_t inputKey);
