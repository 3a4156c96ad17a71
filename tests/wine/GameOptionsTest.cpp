// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"

namespace {

// Clicks go where the pointer is: out of every window's way here.
void PointerOutOfTheWay() {
  SetCursorPos(1000, 750);
  Sleep(50);
}

// Stopped while the button is up: no button-up follows, which a game or a drag under the
// pointer would take as a release of a press it never saw.
TEST_F(KeyhammerWine, AStopInTheReleasedHalfSendsNoButtonUp) {
  writeConf("[Main]\nPncCode=1\nPnchT=2000\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PointerOutOfTheWay();
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({VK_LBUTTON}).size() == 2; }, 4000))
      << "no click";
  PressCheckKey(*app);  // within the released half of a second
  Sleep(300);
  const auto clicks = g_recorder->eventsOf({VK_LBUTTON});
  ASSERT_EQ(clicks.size(), 2u) << Describe(clicks);
  EXPECT_FALSE(clicks[0].up);
  EXPECT_TRUE(clicks[1].up);
  EXPECT_FALSE(KeyDown(VK_LBUTTON));
  EXPECT_TRUE(app->closeAndWait());
}

// The dialog is modal, but the check key still starts a run while it is open: OK then saves
// what was typed, for the next run; the run that is on keeps its own. (Its punch key is Scroll
// Lock, which types nothing: Enter would press the dialog's OK.)
TEST_F(KeyhammerWine, TheDetailsDialogsOkAfterARunStartedIsSavedForTheNextRun) {
  writeConf("[Main]\nPncCode=145\nPnchT=400\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  ChooseFromSystemMenu(*app, kDetailsItem);
  ASSERT_TRUE(WaitFor([] { return FindWindowW(L"KeyhammerDetails", nullptr) != nullptr; }, 2000))
      << "no dialog";
  PressCheckKey(*app);
  ASSERT_EQ(app->caption(), L"Keyhammer [連打中]");
  for (char digit : std::string("50")) TapKey(static_cast<WORD>(digit));  // replaces the 0
  TapKey(VK_TAB);
  TapKey('2');
  TapKey(VK_RETURN);
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto conf = ReadConf(dir_ / "conf.ini");
        return conf.contains("PressTime") && conf.at("PressTime") == "50" &&
               conf.contains("Count") && conf.at("Count") == "2";
      },
      2000))
      << "what was typed is lost";
  EXPECT_TRUE(WaitFor([] { return !FindWindowW(L"KeyhammerDetails", nullptr); }, 2000));
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]") << "the run keeps its own settings";
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_SCROLL); }, 1000));
  Sleep(300);  // a scan tick sees the check key up before the next press counts
  g_recorder->clear();
  PressCheckKey(*app);  // a run of two presses of 50 ms
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 3000));
  Sleep(200);
  const auto scroll = g_recorder->eventsOf({VK_SCROLL});
  const Presses presses = PressesIn(scroll);
  ASSERT_EQ(presses.held.size(), 2u) << Describe(scroll);
  for (double held : presses.held) {
    EXPECT_GE(held, 35.0);
    EXPECT_LT(held, 125.0) << "the halves hold a press for 200 ms";
  }
  EXPECT_TRUE(app->closeAndWait());
}

// The details dialog, from the system menu: values typed are written at once.
TEST_F(KeyhammerWine, TheDetailsDialogSetsThePressTimeAndTheCount) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ChooseFromSystemMenu(*app, kDetailsItem);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindowW(L"KeyhammerDetails", nullptr)); }, 2000))
      << "no dialog";
  EXPECT_EQ(KeyhammerProcess::TextOf(dialog), L"連打の詳細");
  for (char digit : std::string("40")) TapKey(static_cast<WORD>(digit));  // replaces the 0
  TapKey(VK_TAB);
  for (char digit : std::string("3")) TapKey(static_cast<WORD>(digit));
  TapKey(VK_RETURN);
  EXPECT_TRUE(WaitFor(
      [&] {
        const auto conf = ReadConf(dir_ / "conf.ini");
        return conf.contains("PressTime") && conf.at("PressTime") == "40" &&
               conf.contains("Count") && conf.at("Count") == "3";
      },
      2000));
  EXPECT_TRUE(WaitFor([] { return !FindWindowW(L"KeyhammerDetails", nullptr); }, 2000));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
