// Edit mode: capturing keys, typing intervals, applying and its errors.
#include <cstdio>
#include <optional>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"

namespace {

// Walks one whole edit: the button opens edit mode, keys and intervals go in, and the same button
// applies them. The saved file and a real run are then checked in the same process, so a setting
// that needed a restart would fail here.
TEST_F(KeyhammerWine, EditCaptureApplySavesAndTakesEffectAtOnce) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  for (int id : kInputs) EXPECT_TRUE(app->enabled(id)) << id;

  app->click(layout::cmbCheckKey.id);
  TapKey(VK_F2);
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbCheckKey.id) == L"F2"; }, 1000));
  // The label gives the key code as four hex digits while conf.ini holds it in decimal: F2 is 0071
  // here and 113 in the file.
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"0071");
  // Tab moves into the next key box, and its key-up lands there.
  TapKey(VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbPuncher.id) == L"Tab"; }, 1000));
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"0009");
  // Replaces the Tab just captured, so the file must end up with 65 (A), not 9.
  TapKey('A');
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbPuncher.id) == L"A"; }, 1000));
  app->retype(layout::txtCheckKeyTime.id, L"40");
  app->retype(layout::txtPunchTime.id, L"1234567");  // at most six characters go in
  EXPECT_EQ(app->text(layout::txtPunchTime.id), L"123456");
  app->retype(layout::txtPunchTime.id, L"100");
  app->click(layout::chkShift.id);
  Sleep(kDoubleClickGapMs);
  ClickButton(*app);

  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  for (int id : kInputs) EXPECT_FALSE(app->enabled(id)) << id;
  EXPECT_EQ(ReadConf(dir_ / "conf.ini"), (std::map<std::string, std::string>{{"ChkCode", "113"},
                                                                             {"PncCode", "65"},
                                                                             {"ScanT", "40"},
                                                                             {"PnchT", "100"},
                                                                             {"PShift", "1"},
                                                                             {"PCtrl", "0"},
                                                                             {"PAlt", "0"}}));

  // Drops the A typed during capture, which would otherwise count among the run's presses.
  g_recorder->clear();
  PressCheckKey(*app, VK_F2);
  Sleep(1000);
  PressCheckKey(*app, VK_F2);
  Sleep(200);
  const Presses presses = PressesIn(g_recorder->eventsOf({'A'}));
  // A second at 100 ms gives about ten cycles, where 800 ms would give one or so.
  ASSERT_GE(presses.cycles.size(), 7u) << Describe(g_recorder->events());
  // The applied interval, 100 ms, not the 800 ms it replaced nor half of it; on the median, as
  // a loaded machine may make a tick or two late.
  const double cycle = Median(presses.cycles);
  EXPECT_NEAR(cycle, 100.0, 25.0);
  std::printf("applied P = 100: a median cycle of %.1f ms\n", cycle);
  EXPECT_FALSE(KeyDown('A'));
  EXPECT_FALSE(KeyDown(VK_SHIFT));
}

// Windows reports Alt through WM_SYSKEYDOWN, so a key box that handled only WM_KEYDOWN would miss
// it.
TEST_F(KeyhammerWine, SystemKeysAreCapturedToo) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->click(layout::cmbPuncher.id);
  TapKey(VK_MENU);
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbPuncher.id) == L"Alt"; }, 1000));
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"0012");
}

// The text "8x" does not stop the apply: edit mode ends and PnchT is written, while ScanT is left
// out of the file and the text stays in its box.
TEST_F(KeyhammerWine, RejectedIntervalTextStaysOutOfTheSettings) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->retype(layout::txtCheckKeyTime.id, L"8x");
  ClickButton(*app);
  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.count("ScanT"), 0u);
  EXPECT_EQ(conf.at("PnchT"), "800");
  EXPECT_EQ(app->text(layout::txtCheckKeyTime.id), L"8x");
}

TEST_F(KeyhammerWine, EmptyIntervalShowsTheConversionErrorAndStaysInEditMode) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->retype(layout::txtPunchTime.id, L"");
  app->click(layout::lblBtn.id);
  std::optional<KeyhammerProcess::MessageBox> box;
  // The lambda keeps the box it finds for the checks below; the ASSERT matters because reading an
  // empty optional is undefined.
  ASSERT_TRUE(WaitFor([&] { return (box = app->errorBox()).has_value(); }, 3000));
  EXPECT_EQ(box->title, L"Keyhammer");
  EXPECT_EQ(box->text, L"'' は整数ではありません.");
  app->dismiss(*box);
  EXPECT_TRUE(WaitFor([&] { return !app->errorBox(); }, 3000));
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  EXPECT_TRUE(app->enabled(layout::txtPunchTime.id));
  // After the failed apply the file holds the check key, 44 (Print Screen), but no PnchT: the
  // empty interval is not stored as zero or as a default.
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("ChkCode"), "44");
  EXPECT_EQ(conf.count("PnchT"), 0u);
}

}  // namespace
