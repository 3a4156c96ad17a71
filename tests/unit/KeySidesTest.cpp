/*
 * Checks how a key set by the user is matched with key events, where a modifier has a generic code
 * and one for each side. IsEventOfKey asks in one direction, KeysOverlap in both.
 */
#include <gtest/gtest.h>

#include "keys/KeySides.h"

namespace {

TEST(KeySides, AGenericModifierIsEitherSide) {
  struct Case {
    int key;
    int event;
    bool of;
  };
  // 16 accepts 160 and 161, but 160 doesn't accept 16. 243 and 244 accept each other.
  const Case cases[] = {{44, 44, true},   {16, 160, true},  {16, 161, true},  {17, 163, true},
                        {18, 164, true},  {16, 162, false}, {160, 16, false}, {160, 160, true},
                        {13, 269, false}, {255, 255, true}, {243, 244, true}, {244, 243, true},
                        {243, 242, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsEventOfKey(c.key, static_cast<std::uint16_t>(c.event)), c.of)
        << c.key << " " << c.event;
  }
}

// Pressing one reads as the other, whichever is named first.
TEST(KeySides, KeysOverlapEitherWayRound) {
  struct Case {
    int a;
    int b;
    bool overlap;
  };
  // -1 cut to 16 bits would be 65535, so the last case fails if the codes are narrowed before they
  // are compared.
  const Case cases[] = {{16, 161, true},  {161, 16, true},  {160, 161, false}, {17, 16, false},
                        {244, 243, true}, {13, 269, false}, {-1, 65535, false}};
  for (const Case& c : cases) EXPECT_EQ(KeysOverlap(c.a, c.b), c.overlap) << c.a << " " << c.b;
}

}  // namespace
