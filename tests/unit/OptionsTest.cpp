/*
 * Pins how Options are kept as text: the keys they are written under and the values they read back
 * from. Two tests walk OptionTable, so a new row is exercised by their loops, but the expected
 * file text is spelled out and has to grow with the table. Reads and writes go through a ConfIni
 * built without a path, which works on ".\conf.ini" inside a MemoryProfileFile.
 */
#include <gtest/gtest.h>

#include <string>

#include "fakes/MemoryProfileFile.h"
#include "settings/ConfIni.h"
#include "settings/Options.h"

namespace {

// The spelling of every option in the file, pinned: each written on (a number as 7), in the
// table's order, reads back as written.
TEST(Options, EveryOptionIsWrittenUnderItsOwnKeyAndReadsBack) {
  MemoryProfileFile profile;
  ConfIni ini(profile);
  Options all;
  for (const OptionRow& row : OptionTable) {
    if (IsSwitch(row.option)) {
      SwitchOf(all, row.option) = true;
    } else {
      NumberOf(all, row.option) = 7;
    }
    WriteOption(ini, all, row.option);
  }
  EXPECT_EQ(profile.files[".\\conf.ini"],
            "[Options]\nScanCodes=1\nHold=1\nTopMost=1\nLockWindow=1\nMouseButtons=1\n"
            "InstantCheck=1\nProfiles=1\nEnglish=1\nTray=1\nQuiet=1\nBindings=1\nPressTime=7\n"
            "Count=7\nJitter=7\n");
  EXPECT_EQ(ReadOptions(ini), all);
}

TEST(Options, EachSwitchIsOnExactlyWhenItsValueReadsAsOne) {
  struct Case {
    const char* value;
    bool on;
  };
  // The number decides, not the spelling: 01 and $1 (hexadecimal) equal 1 and switch on, while 1x
  // is no number and stays off.
  const Case cases[] = {{"1", true},   {"01", true}, {"$1", true},  {"0", false}, {"2", false},
                        {"-1", false}, {"", false},  {"on", false}, {"1x", false}};
  for (const Case& c : cases) {
    for (const OptionRow& row : OptionTable) {
      if (!IsSwitch(row.option)) continue;
      MemoryProfileFile profile;
      // The section is in lower case here but written as [Options], so reading has to ignore case.
      profile.files[".\\conf.ini"] = std::string("[options]\n") + row.key + "=" + c.value + "\n";
      ConfIni ini(profile);
      // Whole structs are compared, so a key that also changed another option would fail.
      Options expected;
      SwitchOf(expected, row.option) = c.on;
      EXPECT_EQ(ReadOptions(ini), expected) << row.key << "=" << c.value;
    }
  }
}

TEST(Options, NumbersReadWithTheIntegerRuleAndNothingBelowZero) {
  // $1E is 1 * 16 + 14 = 30. 4294967296 is 2^32, too large for 32 bits, and gives 0 rather than
  // the largest value.
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"30", 30},        {"$1E", 30}, {"0x10", 16}, {" 7", 7},
      {"-5", 0},         {"abc", 0},  {"", 0},      {"2147483647", 2147483647},
      {"7 ", 7},  // the profile calls take the spaces after a value away
      {"4294967296", 0},
  };
  for (const auto& [value, number] : cases) {
    MemoryProfileFile profile;
    profile.files[".\\conf.ini"] =
        std::string("[Options]\nPressTime=") + value + "\nCount=" + value + "\n";
    ConfIni ini(profile);
    const Options options = ReadOptions(ini);
    EXPECT_EQ(options.pressTime, number) << value;
    EXPECT_EQ(options.count, number) << value;
  }
}

TEST(Options, MissingFileReadsAllOffAndCreatesNothing) {
  MemoryProfileFile profile;
  ConfIni ini(profile);
  EXPECT_EQ(ReadOptions(ini), Options{});
  EXPECT_TRUE(profile.files.empty());
}

}  // namespace
