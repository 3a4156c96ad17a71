#include <gtest/gtest.h>

#include "keys/KeySides.h"

namespace {

TEST(KeySides, AGenericModifierIsEitherSide) {
  struct Case {
    int key;
    int event;
    bool of;
  };
  const Case cases[] = {{44, 44, true},   {16, 160, true},  {16, 161, true},  {17, 163, true},
                        {18, 164, true},  {16, 162, false}, {160, 16, false}, {160, 160, true},
                        {13, 269, false}, {255, 255, true}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsEventOfKey(c.key, static_cast<std::uint16_t>(c.event)), c.of)
        << c.key << " " << c.event;
  }
}

}  // namespace
