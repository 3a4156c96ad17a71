#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RunsHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

class PunchEngineTest : public ::testing::Test {
 protected:
  RunsHarness h;
};

// With the defaults the scan timer ticks at 80, 160, 240, ... ms.
TEST_F(PunchEngineTest, DefaultRunPressesEnterEvery400MsAndStopsOnTheNextPress) {
  h.create();
  h.clock.advanceTo(100);
  h.pressCheckKey(100);  // seen by the tick at 160
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  EXPECT_EQ(h.display.status, "連打中");
  EXPECT_FALSE(h.display.lit);

  h.clock.advanceTo(560);
  EXPECT_TRUE(h.display.lit);
  h.clock.advanceTo(960);
  EXPECT_FALSE(h.display.lit);

  h.clock.advanceTo(1400);
  h.pressCheckKey(100);  // seen at 1440, while Enter is held since 1360
  h.clock.advanceTo(3000);

  EXPECT_EQ(h.keyboard.events, (Events{{160, "beep"},
                                       {560, "13 down"},
                                       {960, "13 up"},
                                       {1360, "13 down"},
                                       {1440, "13 up"},
                                       {1440, "beep"}}));
  EXPECT_EQ(h.display.caption, "Keyhammer [休止中]");
  EXPECT_EQ(h.display.status, "休止中");
  EXPECT_FALSE(h.display.lit);
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

TEST_F(PunchEngineTest, CheckKeyHeldThroughManyTicksTogglesOnce) {
  h.create();
  h.pressCheckKey(2000);
  h.clock.advanceTo(2100);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(h.keyboard.events.front(), (SystemEvent{80, "beep"}));
  h.pressCheckKey(100);  // the next fresh press stops the run
  EXPECT_FALSE(h.running());
}

struct ModifierCase {
  const char* conf;
  std::vector<std::string> press;
  std::vector<std::string> release;
};

TEST_F(PunchEngineTest, PunchKeyGoesDownFirstThenModifiersInShiftCtrlAltOrder) {
  const ModifierCase cases[] = {
      {"PShift=1\nPAlt=1\n", {"13 down", "16 down", "18 down"}, {"13 up", "16 up", "18 up"}},
      {"PCtrl=1\n", {"13 down", "17 down"}, {"13 up", "17 up"}},
      {"PShift=1\nPCtrl=1\nPAlt=1\n",
       {"13 down", "16 down", "17 down", "18 down"},
       {"13 up", "16 up", "17 up", "18 up"}},
      {"", {"13 down"}, {"13 up"}},
  };
  for (const ModifierCase& c : cases) {
    RunsHarness run;
    run.setConf(std::string("[Main]\n") + c.conf);
    run.create();
    run.pressCheckKey(100);  // run starts at 80, presses at 480, releases at 880
    run.clock.advanceTo(880);
    std::vector<std::string> press, release;
    for (const SystemEvent& event : run.keyboard.events) {
      if (event.at == 480) press.push_back(event.what);
      if (event.at == 880) release.push_back(event.what);
    }
    EXPECT_EQ(press, c.press) << c.conf;
    EXPECT_EQ(release, c.release) << c.conf;
  }
}

TEST_F(PunchEngineTest, StopDuringTheUpHalfStillSendsEveryKeyUp) {
  h.setConf("[Main]\nPShift=1\nPAlt=1\n");
  h.create();
  h.pressCheckKey(100);  // starts at 80: down at 480, up at 880
  h.clock.advanceTo(900);
  h.keyboard.events.clear();
  h.pressCheckKey(100);  // seen at 960
  EXPECT_EQ(h.keyboard.events,
            (Events{{960, "13 up"}, {960, "16 up"}, {960, "18 up"}, {960, "beep"}}));
  EXPECT_FALSE(h.display.lit);
}

TEST_F(PunchEngineTest, PunchIntervalBelowTwoPressesNothingButStopStillReleases) {
  for (const char* interval : {"0", "1"}) {
    RunsHarness run;
    run.setConf(std::string("[Main]\nPnchT=") + interval + "\n");
    run.create();
    run.pressCheckKey(100);
    run.clock.advanceTo(5000);
    EXPECT_EQ(run.display.caption, "Keyhammer [連打中]");
    run.pressCheckKey(100);
    EXPECT_EQ(run.keyboard.events, (Events{{80, "beep"}, {5040, "13 up"}, {5040, "beep"}}))
        << interval;
  }
}

TEST_F(PunchEngineTest, ScanIntervalZeroIgnoresTheCheckKey) {
  h.setConf("[Main]\nScanT=0\n");
  h.create();
  h.pressCheckKey(5000);
  EXPECT_TRUE(h.keyboard.events.empty());
}

TEST_F(PunchEngineTest, CheckKeySameAsPunchKeyStopsDuringTheFirstPress) {
  // The injected Enter reads as down, so the first tick inside the held half is a fresh press:
  // the scan due with the press at 480 comes after it.
  h.setConf("[Main]\nChkCode=13\n");
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(2000);
  EXPECT_EQ(h.keyboard.events,
            (Events{{80, "beep"}, {480, "13 down"}, {480, "13 up"}, {480, "beep"}}));
}

TEST_F(PunchEngineTest, PunchCodeAboveEightBitsIsSentAsItsLowByte) {
  h.setConf("[Main]\nPncCode=269\n");
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(480);
  EXPECT_EQ(h.keyboard.events.back(), (SystemEvent{480, "13 down"}));
}

// The system has no timer left for the runs' deadline: the error shows once, the run is on,
// and nothing is pressed.
TEST_F(PunchEngineTest, ARefusedDeadlineShowsTheErrorAndPressesNothing) {
  h.create();
  h.deadline.refuse = true;
  h.pressCheckKey(100);
  h.clock.advanceTo(3000);
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"タイマーを取得できません."}));
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  EXPECT_TRUE(h.running());
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"}}));
}

TEST_F(PunchEngineTest, ClosingDuringARunReleasesWhatItHoldsWithoutABeep) {
  h.setConf("[Main]\nPCtrl=1\n");
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(500);  // Enter and Ctrl held since 480
  h.keyboard.events.clear();
  h.close();
  EXPECT_EQ(h.keyboard.events, (Events{{500, "13 up"}, {500, "17 up"}}));
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_FALSE(h.running());
}

TEST_F(PunchEngineTest, FineTimerResolutionIsHeldExactlyWhileARunIsOn) {
  h.create();
  EXPECT_FALSE(h.timerResolution.fine);
  h.pressCheckKey(100);
  EXPECT_TRUE(h.timerResolution.fine);
  h.clock.advanceTo(1000);
  h.pressCheckKey(100);
  EXPECT_FALSE(h.timerResolution.fine);
  h.clock.advanceTo(2000);
  h.pressCheckKey(100);
  EXPECT_TRUE(h.timerResolution.fine);
  h.close();  // the exit gives it back too
  EXPECT_FALSE(h.timerResolution.fine);
  EXPECT_EQ(h.timerResolution.requests, 2);
  EXPECT_EQ(h.timerResolution.releases, 2);
}

// Job control stops the program in the held half: nothing stays down while it is stopped, and
// the run goes on on its grid, with the next press where it always was.
TEST_F(PunchEngineTest, APauseOfTheProgramLetsGoAndTheRunGoesOn) {
  h.setConf("[Main]\nPShift=1\n");
  h.create();
  h.pressCheckKey(100);  // started at 80: down at 480, up at 880, down at 1280
  h.clock.advanceTo(500);
  h.suspend();
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_FALSE(h.display.lit);
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  h.suspend();  // nothing held: nothing sent
  h.clock.advanceTo(1700);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {480, "13 down"},
                                       {480, "16 down"},
                                       {500, "13 up"},
                                       {500, "16 up"},
                                       {1280, "13 down"},
                                       {1280, "16 down"},
                                       {1680, "13 up"},
                                       {1680, "16 up"}}));
}

TEST_F(PunchEngineTest, ClosingWhilePausedSendsNothing) {
  h.create();
  h.close();
  EXPECT_TRUE(h.keyboard.events.empty());
}

// Each option on its own leaves the keys of a plain run, and their order, as they are.
TEST(EveryOption, KeepsTheOrderOfARunsKeyEvents) {
  for (const char* option : {"ScanCodes", "Hold", "TopMost", "LockWindow"}) {
    RunsHarness h;
    h.setConf(std::string("[Main]\nPShift=1\nPAlt=1\n[Options]\n") + option + "=1\n");
    h.create();
    h.keyboard.userHeld.insert(44);  // held through: one toggle, or one hold
    h.clock.advanceTo(1000);
    std::vector<std::string> keys;
    for (const SystemEvent& event : h.keyboard.events) {
      keys.push_back(event.what.substr(0, event.what.find(" 0x")));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"beep", "13 down", "16 down", "18 down", "13 up",
                                              "16 up", "18 up"}))
        << option;
  }
}

}  // namespace
