#pragma once

#include <cstdint>

#include "platform/Keyboard.h"
#include "platform/ScanCodes.h"

// What a key event for the virtual key carries to reach programs that read scan codes: the
// key's scan code on the layout, and the extended flag where the key has it.
KeyScan FullKeyScan(ScanCodes& layout, std::uint8_t virtualKey);
