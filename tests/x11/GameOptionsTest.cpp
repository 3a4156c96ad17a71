// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "../RecordedPresses.h"
#include "X11Driver.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Clicks go where the pointer is: on the bare root window here, out of every window's way.
void PointerOutOfTheWay() {
  XTestFakeMotionEvent(g_display, -1, 1000, 750, CurrentTime);
  XFlush(g_display);
  SleepMs(50);
}

bool DetailsDialogOpen() {
  return FindWindow([](const std::string& name) { return name == "連打の詳細"; }).has_value();
}

// Opens the details dialog from the options menu, past the switches (the greyed first one
// aside); true once it shows.
bool OpenDetailsDialog(KeyhammerProcess& app) {
  ChooseOption(app, MenuOpener::RightClick, kDetailsItemDowns);
  return WaitFor(DetailsDialogOpen, 2000);
}

// Types both fields of the open dialog (each field's text is emptied first) and presses OK.
void EnterDetails(const std::string& pressTime, const std::string& count) {
  for (const std::string* field : {&pressTime, &count}) {
    if (field == &count) TapKey(9);  // Tab: the count
    for (int i = 0; i < 6; ++i) TapKey(8);
    for (char digit : *field) TapKey(digit);
  }
  TapKey(13);
}

TEST_F(KeyhammerX11, TheLeftButtonIsClickedAtTheRhythmAndNothingStaysDown) {
  writeConf("[Main]\nPncCode=1\nPnchT=200\nPShift=1\n[Options]\nMouseButtons=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PointerOutOfTheWay();
  PressCheckKey(app);
  SleepMs(1100);
  PressCheckKey(app);
  SleepMs(200);
  const auto clicks = g_recorder->buttonEventsOf(1);
  ASSERT_GE(clicks.size(), 8u);
  // The server passes on no release of a button that is up: the stop's second one is not seen.
  for (std::size_t i = 0; i < clicks.size(); ++i) EXPECT_EQ(clicks[i].up, i % 2 == 1) << i;
  for (double cycle : PressesIn(clicks, &XKeyRecorder::Event::serverMs).cycles)
    EXPECT_NEAR(cycle, 200.0, 80.0);
  // Shift goes with each click, as with a key.
  EXPECT_EQ(g_recorder->eventsOf({Keycode(16)}).size(), clicks.size());
  EXPECT_FALSE(ButtonDown(g_display, 1));
  EXPECT_FALSE(KeyDown(16));
}

TEST_F(KeyhammerX11, TheX1ButtonAsTheCheckKeyStartsAndStopsARun) {
  writeConf("[Main]\nChkCode=5\nPnchT=200\n[Options]\nMouseButtons=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PointerOutOfTheWay();
  for (const char* caption : {"Keyhammer [連打中]", "Keyhammer [休止中]"}) {
    PressButton(g_display, 8, false);
    EXPECT_TRUE(WaitFor([&] { return app.caption() == caption; }, 2000)) << caption;
    PressButton(g_display, 8, true);
    SleepMs(300);  // a scan tick sees it up before the next press counts
  }
  EXPECT_FALSE(KeyDown(13));
}

// Presses of 50 ms at P = 400: the halves would hold each for 200 ms, so the bounds sit far
// from both a loaded machine's late timers and the wrong answer.
TEST_F(KeyhammerX11, PressesLastThePressTimeOnTheCyclesGrid) {
  writeConf("[Main]\nPnchT=400\n[Options]\nPressTime=50\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  SleepMs(1800);
  const double stopped = NowMs();  // the stop may cut its press short
  PressCheckKey(app);
  SleepMs(100);
  const Presses presses = PressesIn(Before(stopped, g_recorder->eventsOf({Keycode(13)})),
                                    &XKeyRecorder::Event::serverMs);
  ASSERT_GE(presses.held.size(), 3u);
  for (double held : presses.held) {
    EXPECT_GE(held, 35.0);
    EXPECT_LT(held, 125.0) << "the halves hold a press for 200 ms";
  }
  for (double cycle : presses.cycles) EXPECT_NEAR(cycle, 400.0, 100.0);
  const auto [shortest, longest] = std::minmax_element(presses.held.begin(), presses.held.end());
  std::printf("press time 50 at P = 400: presses of %.0f to %.0f ms\n", *shortest, *longest);
}

// A press time just below the punch interval: however late the release comes, every cycle has
// its press and no press outlasts its cycle.
TEST_F(KeyhammerX11, APressTimeJustBelowTheIntervalKeepsEveryCyclesPress) {
  writeConf("[Main]\nPnchT=400\n[Options]\nPressTime=390\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  SleepMs(3000);
  const double stopped = NowMs();
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  const auto enter = Before(stopped, g_recorder->eventsOf({Keycode(13)}));
  const Presses presses = ExpectEveryCycleKeepsItsPress(enter, &XKeyRecorder::Event::serverMs);
  ASSERT_FALSE(presses.held.empty());
  const auto [shortest, longest] = std::minmax_element(presses.held.begin(), presses.held.end());
  std::printf("press time 390 at P = 400: %zu cycles, presses of %.0f to %.0f ms\n",
              presses.cycles.size(), *shortest, *longest);
}

// The details dialog is modal, but the check key still starts a run while it is open: OK then
// saves what was typed, and the next run takes it. (Its punch key is Scroll Lock, which types
// nothing: Enter would press the dialog's OK.)
TEST_F(KeyhammerX11, TheDetailsDialogsOkAfterARunStartedIsSavedForTheNextRun) {
  writeConf("[Main]\nPncCode=145\nPnchT=400\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(OpenDetailsDialog(app)) << "no dialog";
  PressCheckKey(app);
  ASSERT_EQ(app.caption(), "Keyhammer [連打中]");
  EnterDetails("50", "2");
  EXPECT_TRUE(WaitFor(
      [&] {
        auto conf = ReadConf(dir_ / "conf.ini");
        return conf["PressTime"] == "50" && conf["Count"] == "2";
      },
      2000))
      << "what was typed is lost";
  EXPECT_TRUE(WaitFor([] { return !DetailsDialogOpen(); }, 2000));
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]") << "the run keeps its own settings";
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(145); }, 1000));
  SleepMs(300);  // a scan tick sees the check key up before the next press counts
  g_recorder->clear();
  PressCheckKey(app);  // a run of two presses of 50 ms
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 3000));
  ASSERT_TRUE(WaitFor([] { return g_recorder->firstUpOf(Keycode(145)).has_value(); }, 1000));
  SleepMs(200);
  const Presses presses =
      PressesIn(g_recorder->eventsOf({Keycode(145)}), &XKeyRecorder::Event::serverMs);
  ASSERT_EQ(presses.held.size(), 2u);
  for (double held : presses.held) {
    EXPECT_GE(held, 35.0);
    EXPECT_LT(held, 125.0) << "the halves hold a press for 200 ms";
  }
}

TEST_F(KeyhammerX11, ARunOfFivePressesStopsByItself) {
  writeConf("[Main]\nPnchT=100\nPAlt=1\n[Options]\nCount=5\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 3000));
  SleepMs(300);
  const auto enter = g_recorder->eventsOf({Keycode(13)});
  EXPECT_EQ(std::count_if(enter.begin(), enter.end(), [](const auto& e) { return !e.up; }), 5);
  EXPECT_TRUE(enter.back().up);
  EXPECT_FALSE(KeyDown(13));
  EXPECT_FALSE(KeyDown(18));
}

TEST_F(KeyhammerX11, KilledHoldingTheLeftButtonTheGuardReleasesIt) {
  writeConf("[Main]\nPncCode=1\nPnchT=4000\n[Options]\nMouseButtons=1\n");
  guardMayRelease_ = true;
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PointerOutOfTheWay();
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return ButtonDown(g_display, 1); }, 4000));
  app.signal(SIGKILL);
  ASSERT_TRUE(app.exited(5000));
  EXPECT_TRUE(WaitFor([] { return !ButtonDown(g_display, 1); }, 1000)) << "the button stays down";
}

// The details dialog, through the options menu: values typed are written at once.
TEST_F(KeyhammerX11, TheDetailsDialogSetsThePressTimeAndTheCount) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ASSERT_TRUE(OpenDetailsDialog(app)) << "no dialog";
  EnterDetails("40", "3");
  EXPECT_TRUE(WaitFor(
      [&] {
        auto conf = ReadConf(dir_ / "conf.ini");
        return conf["PressTime"] == "40" && conf["Count"] == "3";
      },
      2000));
  // The values are written before the dialog goes; its window is unmapped a moment later.
  EXPECT_TRUE(WaitFor([] { return !DetailsDialogOpen(); }, 2000));
}

}  // namespace
