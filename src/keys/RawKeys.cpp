#include "keys/RawKeys.h"

namespace {

constexpr std::uint16_t kShift = 0x10, kControl = 0x11, kMenu = 0x12;
constexpr std::uint16_t kLeftShift = 0xA0, kRightShift = 0xA1;
constexpr std::uint16_t kLeftControl = 0xA2, kRightControl = 0xA3;
constexpr std::uint16_t kLeftMenu = 0xA4, kRightMenu = 0xA5;
constexpr std::uint16_t kRightShiftMakeCode = 0x36;

// The keypad's keys without the E0 prefix (the navigation block's own keys have it): the key
// with Num Lock on, and with it off.
struct KeypadKey {
  std::uint16_t makeCode;
  std::uint16_t numLockOn;
  std::uint16_t numLockOff;
};
constexpr KeypadKey kKeypad[] = {
    {0x47, 0x67, 0x24},  // 7, Home
    {0x48, 0x68, 0x26},  // 8, Up
    {0x49, 0x69, 0x21},  // 9, Page Up
    {0x4B, 0x64, 0x25},  // 4, Left
    {0x4C, 0x65, 0x0C},  // 5, Clear
    {0x4D, 0x66, 0x27},  // 6, Right
    {0x4F, 0x61, 0x23},  // 1, End
    {0x50, 0x62, 0x28},  // 2, Down
    {0x51, 0x63, 0x22},  // 3, Page Down
    {0x52, 0x60, 0x2D},  // 0, Insert
    {0x53, 0x6E, 0x2E},  // decimal point, Delete
};

}  // namespace

std::uint16_t VirtualKeyOfRawKey(const RawKeyEvent& event, bool numLock) {
  switch (event.virtualKey) {
    case kShift:
      return event.makeCode == kRightShiftMakeCode ? kRightShift : kLeftShift;
    case kControl:
      return event.e0 ? kRightControl : kLeftControl;
    case kMenu:
      return event.e0 ? kRightMenu : kLeftMenu;
    default:
      break;
  }
  if (!event.fromDevice || event.e0) return event.virtualKey;
  for (const KeypadKey& key : kKeypad) {
    // Only where the code is one of the key's two: another layout's own mapping stands.
    if (key.makeCode == event.makeCode &&
        (event.virtualKey == key.numLockOn || event.virtualKey == key.numLockOff)) {
      return numLock ? key.numLockOn : key.numLockOff;
    }
  }
  return event.virtualKey;
}
