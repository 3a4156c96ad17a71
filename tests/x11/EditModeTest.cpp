// Edit mode: capturing keys, typing intervals, applying and its errors.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <cstdio>

#include "../scenarios/RecordedPresses.h"

namespace {

TEST_F(KeyhammerX11, EditCaptureApplySavesAndTakesEffectAtOnce) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  // In edit mode the check key is ignored.
  PressKey(44, false);
  SleepMs(300);
  PressKey(44, true);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");

  app.click(layout::cmbCheckKey);
  TapKey(113);  // F2
  TapKey(9);    // Tab: into the punch key box, where its key-up lands
  TapKey('A');
  app.retype(layout::txtCheckKeyTime, "40");
  app.retype(layout::txtPunchTime, "100");
  app.click(layout::chkShift);
  SleepMs(kDoubleClickGapMs);
  ClickButton(app);

  EXPECT_EQ(ReadConf(dir_ / "conf.ini"), (std::map<std::string, std::string>{{"ChkCode", "113"},
                                                                             {"PncCode", "65"},
                                                                             {"ScanT", "40"},
                                                                             {"PnchT", "100"},
                                                                             {"PShift", "1"},
                                                                             {"PCtrl", "0"},
                                                                             {"PAlt", "0"}}));
  g_recorder->clear();
  PressCheckKey(app, 113);
  SleepMs(1000);
  PressCheckKey(app, 113);
  SleepMs(200);
  const Presses presses =
      PressesIn(g_recorder->eventsOf({Keycode('A')}), &XKeyRecorder::Event::serverMs);
  ASSERT_GE(presses.cycles.size(), 7u);
  // The applied interval, 100 ms, not the 800 ms it replaced nor half of it; on the median, as
  // a loaded machine may make a tick or two late.
  const double cycle = Median(presses.cycles);
  EXPECT_NEAR(cycle, 100.0, 25.0);
  std::printf("applied P = 100: a median cycle of %.0f ms\n", cycle);
  EXPECT_FALSE(KeyDown('A'));
  EXPECT_FALSE(KeyDown(16));
}

TEST_F(KeyhammerX11, EmptyIntervalShowsTheErrorBoxAndStaysInEditMode) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ApplyAnEmptyInterval(app);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").count("PnchT"), 0u);
  TapKey(13);  // the box's button has the focus
  ASSERT_TRUE(WaitFor([] { return !ErrorBox().has_value(); }, 3000));

  // Still in edit mode: the check key is ignored until a valid apply.
  PressKey(44, false);
  SleepMs(300);
  PressKey(44, true);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  app.retype(layout::txtPunchTime, "600");
  SleepMs(kDoubleClickGapMs);
  ClickButton(app);
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").at("PnchT"), "600");
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  SleepMs(300);  // a scan tick must see the key up before the next press counts
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
}

// In a key box the Menu key and Shift+F10 are keys like any other: captured, not the options
// menu's.
TEST_F(KeyhammerX11, MenuKeyAndShiftF10InAKeyBoxAreCaptured) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  const int menus = OverrideRedirectWindows();
  app.click(layout::cmbPuncher);
  TapKey(93);  // the Menu key
  app.click(layout::cmbCheckKey);
  PressKey(16, false);
  PressKey(121, false);  // F10, Shift held
  SleepMs(30);
  PressKey(16, true);
  SleepMs(30);
  PressKey(121, true);  // released last: the box's key
  SleepMs(100);
  EXPECT_EQ(OverrideRedirectWindows(), menus) << "the options menu opened";
  SleepMs(kDoubleClickGapMs);
  ClickButton(app);
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("PncCode"), "93");
  EXPECT_EQ(conf.at("ChkCode"), "121");
  // Elsewhere in the window the Menu key still opens the menu.
  ChooseOption(app, MenuOpener::MenuKey, 1);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Hold"] == "1"; }, 2000));
}

}  // namespace
