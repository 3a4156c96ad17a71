/*
 * Checks the two-way mapping between Windows virtual key codes and the key and button numbers of
 * the Linux input layer. One virtual key may have several physical keys, so InputKeysOfVirtualKey
 * returns a list with the primary key first, while VirtualKeyOfInputKey returns a single code.
 * Mouse buttons have their own pair of functions, and 0 stands for no match in the lookups that
 * return one number.
 */
#include <gtest/gtest.h>

#include <map>

#include "keys/KeyNames.h"
#include "keys/PhysicalKeys.h"

namespace {

TEST(PhysicalKeys, EveryNamedKeyHasAPhysicalKeyThatReadsBackAsIt) {
  // Remembers which entry claimed a physical key; emplace reports false when an earlier entry
  // already has it, since reading that key back could name only one of them.
  std::map<std::uint16_t, std::uint8_t> owner;
  for (const KeyEntry& entry : KeyTable()) {
    const auto keys = InputKeysOfVirtualKey(entry.code);
    ASSERT_FALSE(keys.empty()) << entry.name;
    for (std::uint16_t key : keys) {
      EXPECT_EQ(VirtualKeyOfInputKey(key), entry.code) << entry.name;
      EXPECT_TRUE(owner.emplace(key, entry.code).second) << entry.name << " shares key " << key;
    }
  }
}

TEST(PhysicalKeys, KeysSitWhereAJapaneseKeyboardHasThem) {
  // 243 and 244 both lead to key 41, which can read back as only one of them, so KeyTable cannot
  // list both without failing the test above.
  const std::pair<int, std::uint16_t> primary[] = {
      {13, 28},  {16, 42},  {17, 29},  {18, 56},  {44, 99},  {65, 30},  {48, 11},   {112, 59},
      {123, 88}, {96, 82},  {186, 40}, {187, 39}, {192, 26}, {219, 27}, {220, 124}, {221, 43},
      {222, 13}, {226, 89}, {28, 92},  {29, 94},  {243, 41}, {244, 41},
  };
  for (const auto& [virtualKey, inputKey] : primary) {
    const auto keys = InputKeysOfVirtualKey(virtualKey);
    ASSERT_FALSE(keys.empty()) << virtualKey;
    EXPECT_EQ(keys.front(), inputKey) << virtualKey;
  }
}

TEST(PhysicalKeys, RightHandKeysReadAsTheGenericVirtualKey) {
  EXPECT_EQ(VirtualKeyOfInputKey(54), 16);   // right Shift
  EXPECT_EQ(VirtualKeyOfInputKey(97), 17);   // right Ctrl
  EXPECT_EQ(VirtualKeyOfInputKey(100), 18);  // right Alt
  EXPECT_EQ(VirtualKeyOfInputKey(96), 13);   // keypad Enter
}

TEST(PhysicalKeys, CodesWithoutAKeyAreNeverPressed) {
  // 269 is 256 + 13: cut to eight bits it would pass for 13, Enter, so the range has to be checked
  // before any narrowing. In the same way -1 would become 255.
  for (int code : {0, 7, 255, 256, 269, -1}) EXPECT_TRUE(InputKeysOfVirtualKey(code).empty());
  EXPECT_EQ(VirtualKeyOfInputKey(0), 0);
  EXPECT_EQ(VirtualKeyOfInputKey(500), 0);
}

// The buttons as the kernel's input layer numbers them (BTN_LEFT is 0x110): X1 and X2 are the
// side buttons, and nothing else is a button.
TEST(PhysicalKeys, MouseButtonsAreTheKernelsButtons) {
  const std::pair<std::uint8_t, std::uint16_t> buttons[] = {
      {1, 0x110}, {2, 0x111}, {4, 0x112}, {5, 0x113}, {6, 0x114}};
  for (const auto& [virtualKey, inputButton] : buttons) {
    EXPECT_EQ(InputButtonOfVirtualKey(virtualKey), inputButton) << int{virtualKey};
    EXPECT_EQ(VirtualKeyOfInputButton(inputButton), virtualKey) << inputButton;
  }
  // 3 lies in the gap between the button codes 2 and 4, and 13 has a physical key but is no
  // button.
  for (std::uint8_t code : {0, 3, 7, 13}) EXPECT_EQ(InputButtonOfVirtualKey(code), 0) << int{code};
  EXPECT_EQ(VirtualKeyOfInputButton(0x115), 0);
}

}  // namespace
