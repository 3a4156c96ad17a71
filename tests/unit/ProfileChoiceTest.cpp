// Per-program settings: which profile a window gets, what a run takes from it, and when the
// run decides.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/ProfileChoice.h"
#include "fakes/MemoryProfileFile.h"
#include "fakes/RunsHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

const WindowIdentity kGame{"Game.exe", {"game", "UnityWndClass"}, "Dragon Quest X"};

TEST(ChooseProfile, EveryMatchKeyMustMatchAndTheMostKeysWin) {
  struct Case {
    const char* name;
    std::vector<Profile> profiles;
    std::optional<std::size_t> chosen;
  };
  const Case cases[] = {
      {"program alone", {{"", "game.exe", "", "", {}}}, 0},
      {"class, either part", {{"", "", "unitywndclass", "", {}}}, 0},
      {"class, the other part", {{"", "", "GAME", "", {}}}, 0},
      {"title pattern", {{"", "", "", "*quest*", {}}}, 0},
      {"all three", {{"", "*.exe", "Unity*", "Dragon*", {}}}, 0},
      {"one key fails", {{"", "game.exe", "Other", "", {}}}, std::nullopt},
      {"no match keys never match", {{"Named only", "", "", "", {.punchKey = 65}}}, std::nullopt},
      {"most keys win over the first",
       {{"", "game.exe", "", "", {}}, {"", "game.exe", "", "Dragon*", {}}},
       1},
      {"a tie goes to the lower number", {{"", "", "", "*X", {}}, {"", "game.exe", "", "", {}}}, 0},
      {"none", {{"", "other.exe", "", "", {}}}, std::nullopt},
      {"no profiles", {}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ChooseProfile(c.profiles, kGame), c.chosen) << c.name;
}

TEST(WithProfile, WhatTheProfileNamesOverTheWindowsSettingsReadAsMainReadsThem) {
  RunPair main{44, 13, 800, {true, false, false}, {}};
  main.options.pressTime = 30;
  main.options.count = 5;
  MemoryProfileFile file;
  file.files[".\\conf.ini"] =
      "[Profile1]\nName=Game A\nExe=game.exe\nPncCode=$5A\nPnchT=101\nPShift=0\nPAlt=1\n"
      "Count=-3\nScanCodes=1\nPCtrl=x\n";
  ConfIni ini(file);
  const std::vector<Profile> profiles = ReadProfiles(ini);
  ASSERT_EQ(profiles.size(), 1u);
  const RunSettings run = WithProfile(main, profiles[0]);
  EXPECT_EQ(run.pair.punchKey, 0x5A);
  EXPECT_EQ(run.tickInterval, 50u);  // 101 shifted, as the window takes PnchT
  EXPECT_FALSE(run.pair.modifiers.shift);
  EXPECT_FALSE(run.pair.modifiers.ctrl);  // not a number: [Main]'s value
  EXPECT_TRUE(run.pair.modifiers.alt);
  EXPECT_EQ(run.pair.options.pressTime, 30u);  // not named: [Options]' value
  EXPECT_EQ(run.pair.options.count, 0u);       // below 0 reads as 0
  EXPECT_TRUE(run.pair.options.scanCodes);
  EXPECT_EQ(run.profile, "Game A");
}

TEST(WithProfile, AButtonIsResolvedAgainForTheProfilesKey) {
  RunPair main{44, 13, 800, {}, {}};
  main.options.mouseButtons = true;
  EXPECT_FALSE(MakeRunSettings(main).punchIsButton);
  EXPECT_TRUE(WithProfile(main, {"", "game.exe", "", "", {.punchKey = 1}}).punchIsButton);
}

// The window harness with per-program settings on: window 1 is "game.exe", window 2 "other.exe".
class ProfileRun : public ::testing::Test {
 protected:
  void create(const std::string& conf) {
    h.frontWindow.identities[1] = {"game.exe", {"game"}, "Game One"};
    h.frontWindow.identities[2] = {"other.exe", {"other"}, "Other"};
    h.setConf(conf);
    h.create();
  }
  RunsHarness h;
};

constexpr const char* kTwoProfiles =
    "[Main]\nPncCode=13\nPnchT=800\n[Options]\nProfiles=1\n"
    "[Profile1]\nName=Game A\nExe=game.exe\nPncCode=65\nPnchT=200\nPShift=1\n"
    "[Profile2]\nName=Game B\nExe=game.exe\nTitle=Game*\nPncCode=66\nPnchT=100\n";

TEST_F(ProfileRun, TheWindowInFrontPicksTheMostSpecificProfileForTheWholeRun) {
  create(kTwoProfiles);
  h.pressCheckKey(100);  // started at 80 with window 1 in front: Game B, P = 100
  EXPECT_EQ(h.display.status, "連打中: Game B");
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  h.clock.advanceTo(240);
  h.frontWindow.inFront = 2;  // another program in front: the run keeps its profile
  h.clock.advanceTo(340);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "66 down"},
                                       {180, "66 up"},
                                       {230, "66 down"},
                                       {280, "66 up"},
                                       {330, "66 down"}}));
  h.keyboard.events.clear();
  h.pressCheckKey(100);  // stopped at 400
  EXPECT_EQ(h.display.status, "休止中");
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(1000);
  h.pressCheckKey(100);  // other.exe matches nothing: [Main]
  h.clock.advanceTo(2000);
  EXPECT_EQ(h.display.status, "連打中");
  EXPECT_EQ(h.keyboard.events, (Events{{380, "66 up"},
                                       {400, "66 up"},
                                       {400, "beep"},
                                       {1040, "beep"},
                                       {1440, "13 down"},
                                       {1840, "13 up"}}));
}

// This program's own window (or the shell's) in front: the run waits, holding nothing, and the
// first application window that comes to the front decides.
TEST_F(ProfileRun, WithNoApplicationWindowInFrontTheFirstToComeDecides) {
  create(kTwoProfiles);
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.pressCheckKey(100);  // started at 80
  h.clock.advanceTo(1000);
  EXPECT_EQ(h.display.status, "待機中");
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"}}));
  h.frontWindow.identities[3] = {"game.exe", {"game"}, "Lobby"};
  h.frontWindow.inFront = 3;  // Game A (the title does not match Game B)
  h.clock.advanceTo(1300);    // chosen at the scan tick of 1040: ticks of 100 ms from there
  EXPECT_EQ(h.display.status, "連打中: Game A");
  EXPECT_EQ(
      h.keyboard.events,
      (Events{
          {80, "beep"}, {1140, "65 down"}, {1140, "16 down"}, {1240, "65 up"}, {1240, "16 up"}}));
  h.pressCheckKey(100);  // stopped at 1360, with the profile's Shift let go
  EXPECT_EQ(h.keyboard.events.back(), (SystemEvent{1360, "beep"}));
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
}

TEST_F(ProfileRun, ALockedRunBelongsToTheWindowThatChoseItsProfile) {
  std::string conf = kTwoProfiles;
  conf.replace(conf.find("Profiles=1\n"), 11, "Profiles=1\nLockWindow=1\n");
  create(conf);
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.pressCheckKey(100);
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(300);  // chosen, and locked, at the scan tick of 160
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(700);
  EXPECT_EQ(h.display.status, "待機中");
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(800);
  EXPECT_EQ(h.display.status, "連打中: Game B");
}

TEST_F(ProfileRun, WithTheOptionOffTheSectionsChangeNothing) {
  std::string conf = kTwoProfiles;
  conf.replace(conf.find("Profiles=1"), 10, "Profiles=0");
  create(conf);
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.pressCheckKey(100);
  h.clock.advanceTo(500);
  EXPECT_EQ(h.display.status, "連打中");
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"}, {480, "13 down"}}));
}

}  // namespace
