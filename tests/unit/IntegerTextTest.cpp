/*
 * Checks how text from settings and input boxes becomes a 32-bit integer. IniIntegerValue falls
 * back to the given default on text it can't read, StrToInt raises an error that quotes the text,
 * and IsDigitsOnly merely classifies it. The cases are tables, so a new rule is one more row.
 */
#include <gtest/gtest.h>

#include <string>

#include "settings/IntegerText.h"

namespace {

struct ReadCase {
  std::string text;
  std::int32_t expected;  // with a default of 80
};

TEST(IniIntegerValue, FollowsTheReadingRule) {
  // Hex may fill all 32 bits and wraps to a negative, so $FFFFFFFF gives -1, while decimal must
  // fit the signed range: 2147483648 gives 80. Leading spaces are skipped, but a trailing space or
  // a tab makes the text unreadable.
  const ReadCase cases[] = {
      {"44", 44},
      {"+44", 44},
      {"-44", -44},
      {"00012", 12},
      {"   44", 44},
      {" -5", -5},
      {"$2C", 44},
      {"$2c", 44},
      {"0x2C", 44},
      {"0X2c", 44},
      {"  0x2C", 44},
      {"x14", 20},
      {"X14", 20},
      {"$FFFFFFFF", -1},
      {"$80000000", INT32_MIN},
      {"$0000000001", 1},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      // Everything below is no integer and gives the default.
      {"2147483648", 80},
      {"-2147483649", 80},
      {"$100000000", 80},
      {"-$14", 80},
      {"+$14", 80},
      {"-0x14", 80},
      {"44 ", 80},
      {"\t44", 80},
      {"- 5", 80},
      {"+", 80},
      {"$", 80},
      {"0x", 80},
      {"x", 80},
      {"$G", 80},
      {"12a", 80},
      {"4 4", 80},
      {"１２", 80},
      {"", 80},
      {"   ", 80},
      {"abc", 80},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(IniIntegerValue(c.text, 80), c.expected) << c.text;
}

TEST(StrToInt, ConvertsOrRaisesTheConversionErrorNamingTheText) {
  EXPECT_EQ(StrToInt("801"), 801);
  for (const char* text : {"", "4294967295", "2147483648"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << "no error for '" << text << "'";
    } catch (const IntegerConversionError& error) {
      EXPECT_EQ(error.what(), "'" + std::string(text) + "' は整数ではありません");
    }
  }
}

TEST(IsDigitsOnly, AcceptsOnlyAsciiDigits) {
  // Empty text counts as digits only, yet StrToInt raises on it, so passing this check doesn't
  // mean the text converts.
  const std::pair<const char*, bool> cases[] = {
      {"", true},    {"0", true},   {"0123456789", true}, {"12a", false}, {" 1", false},
      {"1 ", false}, {"-1", false}, {"+1", false},        {"１", false},  {"1.5", false},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(IsDigitsOnly(text), expected) << text;
}

}  // namespace
