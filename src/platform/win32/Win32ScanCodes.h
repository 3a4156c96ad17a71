#pragma once

#include "ports/ScanCodes.h"

// Scan codes from the keyboard layout of the calling thread.
class Win32ScanCodes : public ScanCodes {
 public:
  std::uint16_t scanCode(std::uint8_t virtualKey) override;
};
