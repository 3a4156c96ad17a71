// A run locked to the window in front when it started.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/WindowGate.h"
#include "fakes/FakeSystemWindows.h"
#include "fakes/RunsHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

TEST(LockedWindowGate, LocksToTheFirstWindowSeenInFrontThenWaitsOrStops) {
  FakeFrontWindow windows;
  LockedWindowGate gate(windows);
  windows.inFront = FrontWindow::NoWindow;  // this program's own window
  EXPECT_EQ(gate.ask(), GateAnswer::Wait);
  windows.inFront = 2;
  EXPECT_EQ(gate.ask(), GateAnswer::Punch);  // locked to 2 now
  windows.inFront = 1;
  EXPECT_EQ(gate.ask(), GateAnswer::Wait);
  windows.inFront = 2;
  EXPECT_EQ(gate.ask(), GateAnswer::Punch);
  windows.existing.erase(2);
  windows.inFront = 1;
  EXPECT_EQ(gate.ask(), GateAnswer::Stop);

  gate.reset();  // a new run takes the window in front now
  EXPECT_EQ(gate.ask(), GateAnswer::Punch);
  windows.inFront = FrontWindow::NoWindow;
  EXPECT_EQ(gate.ask(), GateAnswer::Wait);
}

TEST(LockedRun, WaitsHoldingNothingWhileAnotherWindowIsInFrontAndStopsWhenItsWindowGoes) {
  RunsHarness h;
  h.setConf("[Main]\nPAlt=1\n[Options]\nLockWindow=1\n");
  h.create();
  h.pressCheckKey(100);  // started at 80 with window 1 in front
  h.clock.advanceTo(500);
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(560);  // the scan tick sees it
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_EQ(h.display.status, "待機中");
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  EXPECT_FALSE(h.display.lit);
  EXPECT_TRUE(h.running());

  h.clock.advanceTo(900);  // the tick at 880 presses nothing
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(960);
  EXPECT_EQ(h.display.status, "連打中");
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
  EXPECT_EQ(h.display.caption, "Keyhammer [休止中]");
  EXPECT_EQ(h.display.status, "休止中");
  EXPECT_FALSE(h.running());
}

// A waiting run holds nothing: its stop sends no key-up into the window now in front.
TEST(LockedRun, StoppedWhileWaitingSendsNoKeyUp) {
  struct Case {
    const char* how;
    std::function<void(RunsHarness&)> stop;
  };
  const Case cases[] = {
      {"check key", [](RunsHarness& h) { h.pressCheckKey(100); }},
      {"its window gone", [](RunsHarness& h) { h.frontWindow.existing.erase(1); }},
  };
  for (const Case& c : cases) {
    RunsHarness h;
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
    EXPECT_EQ(h.display.caption, "Keyhammer [休止中]") << c.how;
    EXPECT_EQ(h.display.status, "休止中") << c.how;
  }
}

TEST(LockedRun, PunchTickLooksAtTheFrontWindowBeforePressing) {
  RunsHarness h;
  h.setConf("[Main]\nScanT=1000\n[Options]\nLockWindow=1\n");
  h.create();
  h.clock.advanceTo(900);
  h.pressCheckKey(200);  // started at 1000: down 1400, up 1800, down 2200
  h.clock.advanceTo(2100);
  h.frontWindow.inFront = 2;  // no scan tick before the press at 2200
  h.clock.advanceTo(2300);
  EXPECT_EQ(h.keyboard.events, (Events{{1000, "beep"}, {1400, "13 down"}, {1800, "13 up"}}));
  EXPECT_EQ(h.display.status, "待機中");
}

// This program's own window counts as no window: the run takes the first other one in front.
TEST(LockedRun, StartedWithNoOtherWindowInFrontLocksToTheFirstOneThatComes) {
  RunsHarness h;
  h.setConf("[Options]\nLockWindow=1\n");
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.create();
  h.pressCheckKey(100);
  EXPECT_EQ(h.display.status, "待機中");
  h.clock.advanceTo(500);
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(900);  // locked at 560, pressed at 880
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(1000);  // window 1 is another window now
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"}, {880, "13 down"}, {960, "13 up"}}));
  EXPECT_EQ(h.display.status, "待機中");
}

}  // namespace
