// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "../scenarios/RecordedPresses.h"
#include "X11Driver.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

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
