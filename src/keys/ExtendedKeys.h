#pragma once

#include <cstdint>

// Whether a virtual key is one whose scan code the keyboard sends with the E0 prefix: an event
// for it carries the extended-key flag, or the system takes it for its twin (the arrow keys
// for the keypad's, right Ctrl for left Ctrl). Enter cannot say which of its two keys it is:
// the main one is meant.
bool IsExtendedKey(std::uint8_t virtualKey);
