#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fakes/WindowHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

// With the defaults the scan timer ticks at 80, 160, 240, ... ms and a run started at tick T
// presses at T + 400, releases at T + 800, ...
TEST(HoldMode, RunLastsWhileTheCheckKeyIsHeldAndStopsWithTheReleaseSequence) {
  WindowHarness h;
  h.setConf("[Main]\nPShift=1\n[Options]\nHold=1\n");
  h.create();
  h.clock.advanceTo(100);
  h.pressCheckKey(1400);  // held 100-1500: seen down at 160, up at 1520
  EXPECT_EQ(h.form.caption(), "Keyhammer [連打中]");
  h.clock.advanceTo(1600);
  EXPECT_EQ(h.keyboard.events, (Events{{160, "beep"},
                                       {560, "13 down"},
                                       {560, "16 down"},
                                       {960, "13 up"},
                                       {960, "16 up"},
                                       {1360, "13 down"},
                                       {1360, "16 down"},
                                       {1520, "13 up"},
                                       {1520, "16 up"},
                                       {1520, "beep"}}));
  EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]");
  EXPECT_EQ(h.pnlAct.caption(), "休止中");
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());

  h.keyboard.events.clear();
  h.clock.advanceTo(2000);
  h.pressCheckKey(100);  // a short press: started at 2080, stopped at 2160
  h.clock.advanceTo(3000);
  EXPECT_EQ(h.keyboard.events,
            (Events{{2080, "beep"}, {2160, "13 up"}, {2160, "16 up"}, {2160, "beep"}}));
}

// The engine's own key-ups would read as the user letting go: with such a check key, hold
// mode toggles as without it.
TEST(HoldMode, CheckKeyTheRunPressesItselfTogglesInstead) {
  struct Case {
    const char* main;
    bool toggles;
  };
  const Case cases[] = {
      {"ChkCode=13\n", true},               // the punch key
      {"ChkCode=16\nPShift=1\n", true},     // a ticked modifier
      {"ChkCode=161\nPShift=1\n", true},    // its right-hand key
      {"ChkCode=164\nPAlt=1\n", true},      // left Alt
      {"ChkCode=16\n", false},              // Shift, not ticked
      {"ChkCode=162\nPShift=1\n", false},   // left Ctrl, Shift ticked
      {"ChkCode=65\nPncCode=321\n", true},  // A, the punch key's low byte
  };
  for (const Case& c : cases) {
    WindowHarness h;
    h.setConf(std::string("[Main]\n") + c.main + "[Options]\nHold=1\n");
    h.create();
    h.pressCheckKey(100);  // seen at 80, up from 160
    h.clock.advanceTo(300);
    EXPECT_EQ(h.tmrPuncher.enabled(), c.toggles) << c.main;
  }
}

TEST(LockedRun, WaitsHoldingNothingWhileAnotherWindowIsInFrontAndStopsWhenItsWindowGoes) {
  WindowHarness h;
  h.setConf("[Main]\nPAlt=1\n[Options]\nLockWindow=1\n");
  h.create();
  h.pressCheckKey(100);  // started at 80 with window 1 in front
  h.clock.advanceTo(500);
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(560);  // the scan tick sees it
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_EQ(h.pnlAct.caption(), "待機中");
  EXPECT_EQ(h.form.caption(), "Keyhammer [連打中]");
  EXPECT_FALSE(h.shpOnOff.lit());
  EXPECT_TRUE(h.tmrPuncher.enabled());

  h.clock.advanceTo(900);  // the tick at 880 presses nothing
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(960);
  EXPECT_EQ(h.pnlAct.caption(), "連打中");
  h.clock.advanceTo(1300);  // back on the rhythm: pressed at 1280
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.frontWindow.existing.erase(1);
  h.clock.advanceTo(2000);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {480, "13 down"},
                                       {480, "18 down"},
                                       {560, "13 up"},
                                       {560, "18 up"},
                                       {1280, "13 down"},
                                       {1280, "18 down"},
                                       {1360, "13 up"},
                                       {1360, "18 up"},
                                       {1360, "beep"}}));
  EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]");
  EXPECT_EQ(h.pnlAct.caption(), "休止中");
  EXPECT_FALSE(h.tmrPuncher.enabled());
}

// A waiting run holds nothing: its stop sends no key-up into the window now in front.
TEST(LockedRun, StoppedWhileWaitingSendsNoKeyUp) {
  struct Case {
    const char* how;
    std::function<void(WindowHarness&)> stop;
  };
  const Case cases[] = {
      {"check key", [](WindowHarness& h) { h.pressCheckKey(100); }},
      {"its window gone", [](WindowHarness& h) { h.frontWindow.existing.erase(1); }},
  };
  for (const Case& c : cases) {
    WindowHarness h;
    h.setConf("[Main]\nPShift=1\n[Options]\nLockWindow=1\n");
    h.create();
    h.pressCheckKey(100);  // started at 80 with window 1 in front
    h.clock.advanceTo(500);
    h.frontWindow.inFront = 2;
    h.clock.advanceTo(600);  // waiting since 560: Enter and Shift let go
    h.keyboard.events.clear();
    c.stop(h);
    h.clock.advanceTo(1000);
    ASSERT_EQ(h.keyboard.events.size(), 1u) << c.how;
    EXPECT_EQ(h.keyboard.events.front().what, "beep") << c.how;
    EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]") << c.how;
    EXPECT_EQ(h.pnlAct.caption(), "休止中") << c.how;
  }
}

TEST(LockedRun, PunchTickLooksAtTheFrontWindowBeforePressing) {
  WindowHarness h;
  h.setConf("[Main]\nScanT=1000\n[Options]\nLockWindow=1\n");
  h.create();
  h.clock.advanceTo(900);
  h.pressCheckKey(200);  // started at 1000: down 1400, up 1800, down 2200
  h.clock.advanceTo(2100);
  h.frontWindow.inFront = 2;  // no scan tick before the press at 2200
  h.clock.advanceTo(2300);
  EXPECT_EQ(h.keyboard.events, (Events{{1000, "beep"}, {1400, "13 down"}, {1800, "13 up"}}));
  EXPECT_EQ(h.pnlAct.caption(), "待機中");
}

// This program's own window counts as no window: the run takes the first other one in front.
TEST(LockedRun, StartedWithNoOtherWindowInFrontLocksToTheFirstOneThatComes) {
  WindowHarness h;
  h.setConf("[Options]\nLockWindow=1\n");
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.create();
  h.pressCheckKey(100);
  EXPECT_EQ(h.pnlAct.caption(), "待機中");
  h.clock.advanceTo(500);
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(900);  // locked at 560, pressed at 880
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(1000);  // window 1 is another window now
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"}, {880, "13 down"}, {960, "13 up"}}));
  EXPECT_EQ(h.pnlAct.caption(), "待機中");
}

TEST(ScanCodes, EveryKeyEventCarriesTheScanCodeAndTheExtendedFlagWhereTheKeyHasIt) {
  struct Case {
    int punchKey;
    std::string scan;
  };
  const Case cases[] = {
      {13, "0x1C"},       // Enter: the main one, not the keypad's
      {38, "0x48 ext"},   // Up arrow, not the keypad's 8
      {111, "0x35 ext"},  // the keypad's Divide
      {163, "0x00 ext"},  // right Ctrl, unknown to this layout
      {65, "0x1E"},
  };
  for (const Case& c : cases) {
    WindowHarness h;
    h.setConf("[Main]\nPncCode=" + std::to_string(c.punchKey) +
              "\nPCtrl=1\n[Options]\nScanCodes=1\n");
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(1000);
    h.pressCheckKey(100);  // stopped at 1040
    const std::string down = std::to_string(c.punchKey) + " down " + c.scan;
    const std::string up = std::to_string(c.punchKey) + " up " + c.scan;
    EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                         {480, down},
                                         {480, "17 down 0x1D"},
                                         {880, up},
                                         {880, "17 up 0x1D"},
                                         {1040, up},
                                         {1040, "17 up 0x1D"},
                                         {1040, "beep"}}))
        << c.punchKey;
  }
}

// Each option on its own leaves the keys of a plain run, and their order, as they are.
TEST(EveryOption, KeepsTheOrderOfARunsKeyEvents) {
  for (const char* option : {"ScanCodes", "Hold", "TopMost", "LockWindow"}) {
    WindowHarness h;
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
