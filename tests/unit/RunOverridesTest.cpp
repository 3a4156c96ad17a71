// A profile's or a binding's own values: which keys, how each reads and what it lays over, all
// from the [Main] and [Options] rows that name an override.
#include <gtest/gtest.h>

#include <string>

#include "fakes/MemoryProfileFile.h"
#include "settings/MainSettings.h"
#include "settings/Options.h"
#include "settings/RunOverrides.h"
#include "settings/RunPair.h"

namespace {

constexpr const char* kOverridesFile = ".\\conf.ini";

RunOverrides Read(const std::string& section, OverridesOf kind, bool* named = nullptr) {
  MemoryProfileFile profile;
  profile.files[kOverridesFile] = "[S]\n" + section;
  ConfIni ini(profile);
  RunOverrides overrides;
  const bool any = ReadOverrides(ini, "S", kind, overrides);
  if (named) *named = any;
  return overrides;
}

// Each key read by its section's own rule: [Main]'s as it reads, [Options]' below 0 as 0 and
// above its limit as the limit; a flag set exactly at 1.
TEST(RunOverrides, EachKeyReadsAsItsTableReadsIt) {
  const RunOverrides read = Read(
      "ChkCode=-5\nPncCode=$41\nPnchT=-100\nPShift=2\nPCtrl=1\nHold=1\nPressTime=-3\n"
      "Count=7\nScanCodes=1\nJitter=90\n",
      OverridesOf::Binding);
  const RunOverrides expected{.checkKey = -5,
                              .punchKey = 0x41,
                              .punchInterval = -100,
                              .shift = false,
                              .ctrl = true,
                              .hold = true,
                              .pressTime = 0,
                              .count = 7,
                              .jitter = kJitterLimit,
                              .scanCodes = true};
  EXPECT_EQ(read, expected);
}

// A profile is chosen by the window in front: it names no check key and no hold.
TEST(RunOverrides, AProfileReadsNoBindingsOwnKeys) {
  bool named = true;
  const RunOverrides read = Read("ChkCode=112\nHold=1\n", OverridesOf::Profile, &named);
  EXPECT_EQ(read, RunOverrides{});
  EXPECT_FALSE(named);
}

// A key that is there names the value even where its text is no number (the run then keeps the
// window's): the section is not empty.
TEST(RunOverrides, AKeyThatDoesNotReadStillCountsAsNamed) {
  bool named = false;
  EXPECT_EQ(Read("PncCode=abc\n", OverridesOf::Profile, &named), RunOverrides{});
  EXPECT_TRUE(named);
}

// Every override written comes back as it was, and lays over the window's pair.
TEST(RunOverrides, WrittenTheyReadBackAndLayOverThePair) {
  const RunOverrides all{.checkKey = 112,
                         .punchKey = 65,
                         .punchInterval = 120,
                         .shift = true,
                         .ctrl = false,
                         .alt = true,
                         .hold = true,
                         .pressTime = 30,
                         .count = 5,
                         .jitter = 10,
                         .scanCodes = true};
  ProfileFile::SectionKeys keys;
  AddOverrides(keys, all);
  std::string section;
  for (const auto& [key, value] : keys) section += key + "=" + value + "\n";
  EXPECT_EQ(Read(section, OverridesOf::Binding), all) << section;

  const RunPair pair = Overlaid(RunPair{}, all);
  EXPECT_EQ(pair.checkKey, 112);
  EXPECT_EQ(pair.punchKey, 65);
  EXPECT_EQ(pair.punchInterval, 120);
  EXPECT_TRUE(pair.modifiers.shift && !pair.modifiers.ctrl && pair.modifiers.alt);
  EXPECT_TRUE(pair.options.hold);
  EXPECT_EQ(pair.options.pressTime, 30u);
  EXPECT_EQ(pair.options.count, 5u);
  EXPECT_EQ(pair.options.jitter, 10u);
  EXPECT_TRUE(pair.options.scanCodes);
  EXPECT_EQ(Overlaid(pair, RunOverrides{}), pair) << "what is not named stays the pair's";
}

}  // namespace
