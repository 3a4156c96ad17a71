/*
 * Checks the conversions between UTF-8 and UTF-16: round trips and exact code units first, then
 * malformed input, which must yield U+FFFD.
 */
#include <gtest/gtest.h>

#include "text/Utf16.h"

namespace {

TEST(Utf16, RoundTripsEveryPlane) {
  for (const char* text : {"", "Keyhammer", "連打中: Game A", "ﾄﾞﾗｺﾞﾝ", "😀 emoji"}) {
    EXPECT_EQ(Utf8FromUtf16(Utf16FromUtf8(text)), text) << text;
  }
  // U+1F600 less 0x10000 is 0xF600: the upper ten bits, 0x3D, give 0xD83D and the lower ten,
  // 0x200, give 0xDE00.
  EXPECT_EQ(Utf16FromUtf8("😀"), (std::u16string{0xD83D, 0xDE00}));
  EXPECT_EQ(Utf16FromUtf8("連"), std::u16string{0x9023});
}

TEST(Utf16, WhatIsNoCharacterBecomesTheReplacementCharacter) {
  const std::u16string replacement{0xFFFD};
  EXPECT_EQ(Utf16FromUtf8("\xFF"), replacement);
  EXPECT_EQ(Utf16FromUtf8("\xC0\xAF"), replacement + replacement);          // an overlong "/"
  EXPECT_EQ(Utf16FromUtf8("\xED\xA0\x80"), replacement);                    // a surrogate in UTF-8
  EXPECT_EQ(Utf16FromUtf8("a\xE3\x81"), u"a" + replacement);                // cut short at the end
  EXPECT_EQ(Utf8FromUtf16(std::u16string{0xD800, u'x'}), "\xEF\xBF\xBDx");  // a lone surrogate
}

}  // namespace
