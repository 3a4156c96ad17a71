#include <gtest/gtest.h>

#include <string>

#include "fakes/MemoryProfileFile.h"
#include "settings/ConfIni.h"
#include "settings/Options.h"

namespace {

TEST(Options, EachIsOnExactlyWhenItsValueReadsAsOne) {
  struct Case {
    const char* value;
    bool on;
  };
  const Case cases[] = {{"1", true},   {"01", true}, {"$1", true},  {"0", false}, {"2", false},
                        {"-1", false}, {"", false},  {"on", false}, {"1x", false}};
  const std::pair<const char*, bool Options::*> keys[] = {{"ScanCodes", &Options::scanCodes},
                                                          {"Hold", &Options::hold},
                                                          {"TopMost", &Options::topMost},
                                                          {"LockWindow", &Options::lockWindow},
                                                          {"MouseButtons", &Options::mouseButtons},
                                                          {"InstantCheck", &Options::instantCheck},
                                                          {"Profiles", &Options::profiles},
                                                          {"English", &Options::english},
                                                          {"Tray", &Options::tray},
                                                          {"Quiet", &Options::quiet}};
  for (const Case& c : cases) {
    for (const auto& [key, flag] : keys) {
      MemoryProfileFile profile;
      profile.files[".\\conf.ini"] = std::string("[options]\n") + key + "=" + c.value + "\n";
      ConfIni ini(profile);
      Options expected;
      expected.*flag = c.on;
      EXPECT_EQ(ReadOptions(ini), expected) << key << "=" << c.value;
    }
  }
}

TEST(Options, NumbersReadWithTheIntegerRuleAndNothingBelowZero) {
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
