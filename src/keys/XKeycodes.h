#pragma once

#include <cstdint>
#include <vector>

// Virtual-key codes on the X server's keycodes (a physical key's Linux input code + 8), over
// the core's table of a Japanese keyboard.

// The keycodes that read as the virtual key, the one to press first; empty where none does.
std::vector<unsigned> XKeycodesOfVirtualKey(std::int32_t virtualKey);

// The virtual-key code a Windows user would see for the keycode; 0 where there is none.
std::uint16_t VirtualKeyOfXKeycode(unsigned keycode);

// The X server's keycode of a Linux input key, and the other way (0 where there is none).
unsigned XKeycodeOfInputKey(std::uint16_t inputKey);
std::uint16_t InputKeyOfXKeycode(unsigned keycode);

// The X pointer button of a mouse button's virtual-key code (1 left, 2 right, 4 middle, 5 X1,
// 6 X2: X buttons 1, 3, 2, 8 and 9); 0 for any other code.
unsigned XButtonOfVirtualKey(std::uint8_t virtualKey);

// The virtual-key code of an X pointer button, the other way; 0 for a wheel or a button
// without one.
std::uint16_t VirtualKeyOfXButton(unsigned button);
