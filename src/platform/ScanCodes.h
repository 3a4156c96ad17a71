#pragma once

#include <cstdint>

// The scan code of the key a virtual key stands for on the user's keyboard layout.
class ScanCodes {
 public:
  virtual ~ScanCodes() = default;
  // 0 when the layout has no key for it.
  virtual std::uint16_t scanCode(std::uint8_t virtualKey) = 0;
};
