#pragma once

#include <cstdint>

#include "ports/Keyboard.h"

// The scan code of the key a virtual key stands for on the user's keyboard layout.
class ScanCodes {
 public:
  virtual ~ScanCodes() = default;
  // 0 when the layout has no key for it.
  virtual std::uint16_t scanCode(std::uint8_t virtualKey) = 0;
};

// What a key event for the virtual key carries to reach programs that read scan codes: the
// key's scan code on the layout, and the extended flag where the key has it.
KeyScan FullKeyScan(ScanCodes& layout, std::uint8_t virtualKey);
