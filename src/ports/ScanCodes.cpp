/*
 * Pairs the layout's scan code, 0 if none, with the extended flag.
 */
#include "ports/ScanCodes.h"

#include "keys/ExtendedKeys.h"

KeyScan FullKeyScan(ScanCodes& layout, std::uint8_t virtualKey) {
  return {layout.scanCode(virtualKey), IsExtendedKey(virtualKey)};
}
