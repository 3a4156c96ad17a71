/*
 * Checks the mappings between X keycodes, input key codes and virtual keys, and between pointer
 * buttons and virtual keys, in both directions, with 0 or an empty list for what has no
 * counterpart.
 */
#include <gtest/gtest.h>

#include "keys/XKeycodes.h"

namespace {

TEST(XKeycodes, AKeycodeIsThePhysicalKeysInputCodePlusEight) {
  EXPECT_EQ(VirtualKeyOfXKeycode(36), 13);  // Enter: input key 28
  EXPECT_EQ(VirtualKeyOfXKeycode(38), 65);  // A: input key 30
  EXPECT_EQ(XKeycodesOfVirtualKey(13).front(), 36u);
  // Subtracting 8 from these unsigned values would wrap around, so they must give 0.
  for (unsigned below : {0u, 7u}) EXPECT_EQ(VirtualKeyOfXKeycode(below), 0) << below;
  EXPECT_TRUE(XKeycodesOfVirtualKey(7).empty());
  EXPECT_EQ(XKeycodeOfInputKey(28), 36u);
  EXPECT_EQ(InputKeyOfXKeycode(36), 28);
  for (unsigned below : {0u, 7u}) EXPECT_EQ(InputKeyOfXKeycode(below), 0) << below;
}

TEST(XKeycodes, MouseButtonsAndPointerButtonsBothWays) {
  // Right and middle trade places: virtual keys 2 and 4 are pointer buttons 3 and 2.
  const std::pair<std::uint8_t, unsigned> buttons[] = {{1, 1}, {2, 3}, {4, 2}, {5, 8}, {6, 9}};
  for (const auto& [virtualKey, pointerButton] : buttons) {
    EXPECT_EQ(XButtonOfVirtualKey(virtualKey), pointerButton) << int{virtualKey};
    EXPECT_EQ(VirtualKeyOfXButton(pointerButton), virtualKey) << pointerButton;
  }
  // The wheel's buttons and codes that are no button.
  for (unsigned wheel : {4u, 5u, 6u, 7u}) EXPECT_EQ(VirtualKeyOfXButton(wheel), 0) << wheel;
  for (std::uint8_t code : {0, 3, 13}) EXPECT_EQ(XButtonOfVirtualKey(code), 0u) << int{code};
}

}  // namespace
