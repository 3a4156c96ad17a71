#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "text/Catalogue.h"

namespace {

bool IsAscii(const char* text) {
  for (const char* c = text; *c; ++c) {
    if (static_cast<unsigned char>(*c) >= 0x80) return false;
  }
  return true;
}

// Every text the interface shows has both forms: the Japanese one and a different English one
// in plain ASCII, except the few that read the same (names of keys, OK, the language item).
TEST(Catalogue, EveryTextHasBothForms) {
  const std::set<Text> same = {Text::KeyCodeLabel, Text::Shift, Text::Ctrl,
                               Text::Alt,          Text::Ok,    Text::EnglishOption};
  int phrases = 0;
  for (int i = static_cast<int>(Text::Blank) + 1; i < static_cast<int>(Text::End); ++i) {
    const auto text = static_cast<Text>(i);
    const std::string japanese = Say(text, Language::Japanese);
    const std::string english = Say(text, Language::English);
    EXPECT_FALSE(japanese.empty()) << i;
    EXPECT_FALSE(english.empty()) << i;
    if (same.count(text)) {
      EXPECT_EQ(japanese, english) << i;
    } else {
      EXPECT_NE(japanese, english) << i;
      EXPECT_TRUE(IsAscii(english.c_str())) << english;
    }
    // A text that takes an argument takes it in both languages.
    EXPECT_EQ(japanese.find("%s") != std::string::npos, english.find("%s") != std::string::npos)
        << english;
    ++phrases;
  }
  EXPECT_EQ(static_cast<int>(Catalogue().size()), phrases) << "no phrase without its Text";
  EXPECT_STREQ(Say(Text::Blank, Language::English), "");
}

TEST(Catalogue, TheArgumentTakesItsPlaceOnce) {
  EXPECT_EQ(Say(Text::CannotWrite, Language::English, ".\\conf.ini"),
            "Cannot write to .\\conf.ini");
  EXPECT_EQ(Say(Text::CannotWrite, Language::Japanese, "%s"), "%s に書き込めません");
  EXPECT_EQ(Say(Text::NotAnInteger, Language::English, ""), "'' is not a valid integer");
}

}  // namespace
