/*
 * Checks the lookup of an integer setting by name in a block of XSETTINGS bytes. A small builder
 * writes the header, then appends one entry per chained call, in either byte order. The tests
 * search past entries of other types and feed in truncated or inconsistent blocks.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "desktop/XSettingsData.h"

namespace {

// Builds XSETTINGS data the way a settings manager lays it out.
class SettingsData {
 public:
  // The count is written as given, not derived from the entries added later, so a test can make it
  // wrong.
  explicit SettingsData(bool msbFirst, std::uint32_t count) : msbFirst_(msbFirst) {
    data_ += static_cast<char>(msbFirst ? 1 : 0);
    data_.append(3, '\0');
    number(4, 7);  // serial
    number(4, count);
  }
  SettingsData& integer(const std::string& name, std::int32_t value) {
    header(0, name);
    number(4, static_cast<std::uint32_t>(value));
    return *this;
  }
  SettingsData& text(const std::string& name, const std::string& value) {
    header(1, name);
    number(4, static_cast<std::uint32_t>(value.size()));
    data_ += value;
    pad(value.size());
    return *this;
  }
  SettingsData& color(const std::string& name) {
    header(2, name);
    data_.append(8, '\x7f');
    return *this;
  }
  // The reference lives only as long as the builder, so a chain on a temporary must copy the
  // string in the same statement.
  const std::string& data() const { return data_; }

 private:
  void header(char type, const std::string& name) {
    data_ += type;
    data_ += '\0';
    number(2, static_cast<std::uint32_t>(name.size()));
    data_ += name;
    pad(name.size());
    number(4, 1);  // last-change serial
  }
  void number(int bytes, std::uint32_t value) {
    for (int i = 0; i < bytes; ++i) {
      // For 400 (0x190) in four bytes, the shifts 24, 16, 8, 0 give 00 00 01 90, and the reverse
      // order gives 90 01 00 00.
      const int shift = 8 * (msbFirst_ ? bytes - 1 - i : i);
      data_ += static_cast<char>(value >> shift & 0xff);
    }
  }
  // The outer remainder keeps a multiple of four unpadded: length 13 gets 3 zeros, length 20 none.
  void pad(std::size_t length) { data_.append((4 - length % 4) % 4, '\0'); }

  bool msbFirst_;
  std::string data_;
};

TEST(XSettingsDataTest, FindsTheIntegerPastSettingsOfEveryType) {
  for (bool msbFirst : {false, true}) {
    const std::string data = SettingsData(msbFirst, 4)
                                 .text("Net/ThemeName", "Adwaita")
                                 .color("Gtk/Color")
                                 .integer("Net/CursorBlinkTime", 1200)
                                 .integer("Net/DoubleClickTime", 400)
                                 .data();
    EXPECT_EQ(XSettingsInteger(data, "Net/DoubleClickTime"), 400) << msbFirst;
    EXPECT_EQ(XSettingsInteger(data, "Net/CursorBlinkTime"), 1200) << msbFirst;
  }
}

TEST(XSettingsDataTest, GivesNothingForAbsentMistypedOrMalformedData) {
  const std::string data = SettingsData(false, 2)
                               .integer("Net/DndDragThreshold", 8)
                               .text("Net/DoubleClickTime", "400")
                               .data();
  EXPECT_EQ(XSettingsInteger(data, "Net/DoubleClickTime"), std::nullopt) << "a string";
  EXPECT_EQ(XSettingsInteger(data, "Net/Missing"), std::nullopt);
  EXPECT_EQ(XSettingsInteger("", "Net/DndDragThreshold"), std::nullopt);
  for (std::size_t length = 0; length < data.size(); ++length) {
    // Cut anywhere before the value ends, the setting is not read from beyond the data.
    const auto value = XSettingsInteger(data.substr(0, length), "Net/DndDragThreshold");
    // The value ends at byte 44: 12 of header, 4 of type and name length, 20 of name, 4 of serial,
    // 4 of value.
    EXPECT_EQ(value.has_value(), length >= 44) << length;
  }
  // The count promises 1000 entries but one follows, so the search for B must end with the data.
  const std::string claimsMore = SettingsData(false, 1000).integer("A", 1).data();
  EXPECT_EQ(XSettingsInteger(claimsMore, "B"), std::nullopt);
}

}  // namespace
