/*
 * Checks, key by key, which virtual-key codes IsExtendedKey reports as extended; the names serve
 * only to label a failure.
 */
#include <gtest/gtest.h>

#include "keys/ExtendedKeys.h"

namespace {

TEST(IsExtendedKey, TheKeysAKeyboardSendsWithTheE0Prefix) {
  struct Case {
    std::uint8_t virtualKey;
    bool extended;
    const char* name;
  };
  // Left and right differ: 0xA3 is extended and 0xA2 is not, and the codes that name no side, 0x11
  // and 0x12, count as not extended. The keypad is split too: Divide is extended, while 0 and *
  // are not.
  const Case cases[] = {
      {0x25, true, "Left arrow"},   {0x28, true, "Down arrow"},
      {0x24, true, "Home"},         {0x22, true, "Page Down"},
      {0x2D, true, "Insert"},       {0x2E, true, "Delete"},
      {0x2C, true, "Print Screen"}, {0x6F, true, "keypad Divide"},
      {0x90, true, "Num Lock"},     {0xA3, true, "right Ctrl"},
      {0xA5, true, "right Alt"},    {0x5B, true, "left Windows"},
      {0x5D, true, "Applications"}, {0x0D, false, "Enter"},
      {0x10, false, "Shift"},       {0x11, false, "Ctrl"},
      {0x12, false, "Alt"},         {0xA2, false, "left Ctrl"},
      {0xA4, false, "left Alt"},    {0x60, false, "keypad 0"},
      {0x6A, false, "keypad *"},    {0x13, false, "Pause"},
      {0x41, false, "A"},           {0x70, false, "F1"},
      {0x00, false, "none"},        {0xFF, false, "255"},
  };
  for (const Case& c : cases) EXPECT_EQ(IsExtendedKey(c.virtualKey), c.extended) << c.name;
}

}  // namespace
