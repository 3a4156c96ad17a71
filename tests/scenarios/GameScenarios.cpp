// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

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

// The details dialog, opened from the window's menu.
class DetailsDialog : public Scenario {
 protected:
  // Types both fields of the open dialog (each emptied first) and presses OK.
  void enterDetails(const std::string& pressTime, const std::string& count) {
    constexpr int kTab = 9, kBackspace = 8;
    for (const std::string* field : {&pressTime, &count}) {
      if (field == &count) Tap(kTab);
      for (int i = 0; i < 6; ++i) Tap(kBackspace);
      for (char digit : *field) Tap(digit);
    }
    Tap(kEnter);
  }
  // Whether the settings file holds both values.
  bool written(const std::string& pressTime, const std::string& count) const {
    const std::string conf = d.readConf();
    return conf.find("PressTime=" + pressTime + "\n") != std::string::npos &&
           conf.find("Count=" + count + "\n") != std::string::npos;
  }
};

// Values typed are written at OK.
TEST_F(DetailsDialog, SetsThePressTimeAndTheCount) {
  auto app = start();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(app->openDialog(Dialog::Details)) << "no dialog";
  enterDetails("40", "3");
  EXPECT_TRUE(WaitFor([&] { return written("40", "3"); }, 2000)) << d.readConf();
  EXPECT_TRUE(WaitFor([&] { return !app->dialogOpen(Dialog::Details); }, 2000));
}

// The dialog is modal, but the check key still starts a run while it is open: OK then saves
// what was typed, and the next run takes it; the run that is on keeps its own. (Its punch key is
// Scroll Lock, which types nothing: Enter would press the dialog's OK.)
TEST_F(DetailsDialog, ItsOkAfterARunStartedIsSavedForTheNextRun) {
  d.writeConf("[Main]\nPncCode=145\nPnchT=400\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(app->openDialog(Dialog::Details)) << "no dialog";
  PressCheckKey(*app);
  ASSERT_EQ(app->caption(), "Keyhammer [連打中]");
  enterDetails("50", "2");
  EXPECT_TRUE(WaitFor([&] { return written("50", "2"); }, 2000)) << "what was typed is lost";
  EXPECT_TRUE(WaitFor([&] { return !app->dialogOpen(Dialog::Details); }, 2000));
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]") << "the run keeps its own settings";
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kScrollLock); }, 1000));
  d.sleep(300);  // a scan tick sees the check key up before the next press counts
  const double since = d.now();
  PressCheckKey(*app);  // a run of two presses of 50 ms
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 3000));
  const auto scrollSince = [&] { return recordedSince(since, {kScrollLock}); };
  EXPECT_TRUE(WaitFor([&] { return scrollSince().size() >= 4 && scrollSince().back().up; }, 1000));
  d.sleep(200);
  const std::vector<RecordedKey> scroll = scrollSince();
  const Presses presses = PressesIn(scroll, &RecordedKey::stampMs);
  ASSERT_EQ(presses.held.size(), 2u);
  // Each end of a press may read late by the system's slack.
  for (double held : presses.held) {
    EXPECT_GE(held, 50.0 - d.eventSlackMs());
    EXPECT_LT(held, 125.0) << "the halves hold a press for 200 ms";
  }
}

}  // namespace
