#include <gtest/gtest.h>

#include "keys/RawKeys.h"

namespace {

struct Case {
  RawKeyEvent event;
  bool numLock;
  std::uint16_t key;
};

// Raw input names keypad keys by their navigation keys whatever Num Lock says; the key state
// (what the poll reads) follows Num Lock.
TEST(RawKeys, TheKeyIsTheOneTheKeyStateReadsDown) {
  const Case cases[] = {
      // The keypad from a keyboard: by Num Lock, whichever of its two names raw input gave.
      {{0x2D, 0x52, false, true}, true, 0x60},   // 0 as Insert, Num Lock on: keypad 0
      {{0x2D, 0x52, false, true}, false, 0x2D},  // off: Insert
      {{0x23, 0x4F, false, true}, true, 0x61},   // 1 as End
      {{0x60, 0x52, false, true}, false, 0x2D},  // named 0 but Num Lock is off
      {{0x0C, 0x4C, false, true}, true, 0x65},   // 5 as Clear
      {{0x2E, 0x53, false, true}, true, 0x6E},   // the decimal point as Delete
      {{0x21, 0x49, false, true}, false, 0x21},  // 9 as Page Up, Num Lock off
      // The navigation block's own keys carry E0: never the keypad.
      {{0x2D, 0x52, true, true}, true, 0x2D},
      {{0x23, 0x4F, true, true}, true, 0x23},
      // Injected events (no device): the code the sender chose.
      {{0x2D, 0x52, false, false}, true, 0x2D},
      {{0x60, 0x00, false, false}, false, 0x60},
      // A code neither of the key's two: a layout's own mapping stands.
      {{0x41, 0x52, false, true}, true, 0x41},
      // Keys outside the keypad's navigation part.
      {{0x6A, 0x37, false, true}, false, 0x6A},  // multiply
      {{0x0D, 0x1C, true, true}, true, 0x0D},    // keypad Enter
      // Shift, Ctrl and Alt by their side.
      {{0x10, 0x2A, false, true}, true, 0xA0},
      {{0x10, 0x36, false, true}, true, 0xA1},
      {{0x11, 0x1D, false, true}, true, 0xA2},
      {{0x11, 0x1D, true, true}, true, 0xA3},
      {{0x12, 0x38, false, false}, true, 0xA4},
      {{0x12, 0x38, true, true}, true, 0xA5},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VirtualKeyOfRawKey(c.event, c.numLock), c.key)
        << std::hex << c.event.virtualKey << " make " << c.event.makeCode << " e0 " << c.event.e0
        << " device " << c.event.fromDevice << " num lock " << c.numLock;
  }
}

}  // namespace
