#include "keys/ExtendedKeys.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr std::uint8_t kExtendedKeys[] = {
    0x03,                                      // Break (Ctrl+Pause)
    0x21, 0x22, 0x23, 0x24,                    // Page Up, Page Down, End, Home
    0x25, 0x26, 0x27, 0x28,                    // the arrows
    0x2C, 0x2D, 0x2E,                          // Print Screen, Insert, Delete
    0x5B, 0x5C, 0x5D, 0x5F,                    // left and right Windows, Applications, Sleep
    0x6F,                                      // the keypad's Divide
    0x90,                                      // Num Lock
    0xA3, 0xA5,                                // right Ctrl, right Alt
    0xA6, 0xA7, 0xA8, 0xA9, 0xAA, 0xAB, 0xAC,  // browser keys
    0xAD, 0xAE, 0xAF, 0xB0, 0xB1, 0xB2, 0xB3,  // volume and media keys
    0xB4, 0xB5, 0xB6, 0xB7,                    // launch keys
};

}  // namespace

bool IsExtendedKey(std::uint8_t virtualKey) {
  return std::find(std::begin(kExtendedKeys), std::end(kExtendedKeys), virtualKey) !=
         std::end(kExtendedKeys);
}
