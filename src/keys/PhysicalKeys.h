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

// The Linux input code of a mouse button's virtual-key code (1 left, 2 right, 4 middle, 5 X1,
// 6 X2: BTN_LEFT, BTN_RIGHT, BTN_MIDDLE, BTN_SIDE and BTN_EXTRA); 0 for any other code.
std::uint16_t InputButtonOfVirtualKey(std::uint8_t virtualKey);
// The virtual-key code of a Linux input button code, the other way; 0 where there is none.
std::uint8_t VirtualKeyOfInputButton(std::uint16_t inputButton);
