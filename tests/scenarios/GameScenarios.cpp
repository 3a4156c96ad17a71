// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
#include <algorithm>
#include <cstdio>

#include "Scenario.h"

namespace {

// Clicks go where the pointer is: out of every window's way here.
void PointerOutOfTheWay(ScenarioDriver& d) {
  d.movePointer(1000, 750);
}

TEST_F(Scenario, TheLeftButtonIsClickedAtTheRhythmAndNothingStaysDown) {
  d.writeConf("[Main]\nPncCode=1\nPnchT=200\nPShift=1\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PointerOutOfTheWay(d);
  PressCheckKey(*app);
  d.sleep(1100);
  PressCheckKey(*app);
  d.sleep(200);
  const auto clicks = recorded({kLeftButton});
  ASSERT_GE(clicks.size(), 8u);
  // Down and up in turn, to the last: the stop lets go of the button only when the run holds
  // it.
  EXPECT_EQ(clicks.size() % 2, 0u);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    EXPECT_EQ(clicks[i].up, i % 2 == 1) << i;
    EXPECT_NE(clicks[i].injected, false) << i;
  }
  for (double cycle : PressesIn(clicks, &RecordedKey::stampMs).cycles) {
    EXPECT_NEAR(cycle, 200.0, 80.0);
  }
  // Shift goes with each click, as with a key, and keeps its release at every stop (which a
  // system that drops the release of a key that is up does not pass on).
  const std::size_t shift = recorded({kShift}).size();
  EXPECT_GE(shift, clicks.size());
  EXPECT_LE(shift, clicks.size() + (d.passesReleasesOfUpKeys() ? 1 : 0));
  EXPECT_FALSE(d.isDown(kLeftButton));
  EXPECT_FALSE(d.isDown(kShift));
}

TEST_F(Scenario, TheX1ButtonAsTheCheckKeyStartsAndStopsARun) {
  d.writeConf("[Main]\nChkCode=5\nPnchT=200\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PointerOutOfTheWay(d);
  for (const char* caption : {"Keyhammer [連打中]", "Keyhammer [休止中]"}) {
    d.press(kX1Button, false);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == caption; }, 2000)) << caption;
    d.press(kX1Button, true);
    d.sleep(300);  // a scan tick sees it up before the next press counts
  }
  EXPECT_FALSE(d.isDown(kEnter));
}

// Presses of 50 ms at P = 400: the halves would hold each for 200 ms, so the bounds sit far
// from both a loaded machine's late timers and the wrong answer.
TEST_F(Scenario, PressesLastThePressTimeOnTheCyclesGrid) {
  d.writeConf("[Main]\nPnchT=400\n[Options]\nPressTime=50\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  d.sleep(1800);
  const double stopped = d.now();  // the stop may cut its press short
  PressCheckKey(*app);
  d.sleep(100);
  const Presses presses = PressesIn(Before(stopped, recorded({kEnter})), &RecordedKey::stampMs);
  ASSERT_GE(presses.held.size(), 3u);
  for (double held : presses.held) {
    EXPECT_GE(held, 35.0);
    EXPECT_LT(held, 125.0) << "the halves hold a press for 200 ms";
  }
  for (double cycle : presses.cycles) EXPECT_NEAR(cycle, 400.0, 100.0);
  const auto [shortest, longest] = std::minmax_element(presses.held.begin(), presses.held.end());
  std::printf("%s: press time 50 at P = 400: presses of %.1f to %.1f ms\n", d.name().c_str(),
              *shortest, *longest);
}

// A press time just below the punch interval: however late the release comes, every cycle has
// its press and no press outlasts its cycle.
TEST_F(Scenario, APressTimeJustBelowTheIntervalKeepsEveryCyclesPress) {
  d.writeConf("[Main]\nPnchT=400\n[Options]\nPressTime=390\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  d.sleep(3000);
  const double stopped = d.now();
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kEnter); }, 1000));
  const auto enter = Before(stopped, recorded({kEnter}));
  const Presses presses = ExpectEveryCycleKeepsItsPress(enter, &RecordedKey::stampMs);
  ASSERT_FALSE(presses.held.empty());
  const auto [shortest, longest] = std::minmax_element(presses.held.begin(), presses.held.end());
  std::printf("%s: press time 390 at P = 400: %zu cycles, presses of %.1f to %.1f ms\n",
              d.name().c_str(), presses.cycles.size(), *shortest, *longest);
}

TEST_F(Scenario, ARunOfFivePressesStopsByItself) {
  d.writeConf("[Main]\nPnchT=100\nPAlt=1\n[Options]\nCount=5\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 3000));
  d.sleep(300);
  const auto enter = recorded({kEnter});
  EXPECT_EQ(DownsOf(kEnter), 5u);
  ASSERT_FALSE(enter.empty());
  EXPECT_TRUE(enter.back().up);
  EXPECT_FALSE(d.isDown(kEnter));
  EXPECT_FALSE(d.isDown(kAlt));
}

TEST_F(Scenario, KilledHoldingTheLeftButtonTheGuardReleasesIt) {
  d.writeConf("[Main]\nPncCode=1\nPnchT=4000\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PointerOutOfTheWay(d);
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return d.isDown(kLeftButton); }, 4000));
  app->kill();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kLeftButton); }, 1000)) << "the button stays down";
  ExpectGuardReleased(*app);
}

}  // namespace
