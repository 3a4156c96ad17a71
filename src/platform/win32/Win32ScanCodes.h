#pragma once

#include "platform/Keyboard.h"
#include "platform/ScanCodes.h"

// Scan codes from the keyboard layout of the calling thread.
class Win32ScanCodes : public ScanCodes {
 public:
  std::uint16_t scanCode(std::uint8_t virtualKey) override;
};

// The scan code and extended flag a key event for the virtual key carries to reach programs
// that read scan codes.
KeyScan FullKeyScan(std::uint8_t virtualKey);
