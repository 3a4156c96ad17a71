// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../RecordedPresses.h"
#include "WineDriver.h"

namespace {

// Clicks go where the pointer is: out of every window's way here.
void PointerOutOfTheWay() {
  SetCursorPos(1000, 750);
  Sleep(50);
}

void PressXButton1(bool up) {
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = up ? MOUSEEVENTF_XUP : MOUSEEVENTF_XDOWN;
  input.mi.mouseData = XBUTTON1;
  SendInput(1, &input, sizeof input);
}

TEST_F(KeyhammerWine, TheLeftButtonIsClickedAtTheRhythmAndNothingStaysDown) {
  writeConf("[Main]\nPncCode=1\nPnchT=200\nPShift=1\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PointerOutOfTheWay();
  PressCheckKey(*app);
  Sleep(1100);
  PressCheckKey(*app);
  Sleep(200);
  const auto clicks = g_recorder->eventsOf({VK_LBUTTON});
  ASSERT_GE(clicks.size(), 8u) << Describe(g_recorder->events());
  // Down and up in turn, to the last: the stop lets go of the button only when the run holds it
  // (Shift keeps its release at every stop).
  EXPECT_EQ(clicks.size() % 2, 0u) << Describe(clicks);
  for (std::size_t i = 0; i < clicks.size(); ++i) {
    EXPECT_EQ(clicks[i].up, i % 2 == 1) << i;
    EXPECT_TRUE(clicks[i].injected) << i;
  }
  for (double cycle : PressesIn(clicks).cycles) EXPECT_NEAR(cycle, 200.0, 80.0);
  const std::size_t shift = g_recorder->eventsOf({VK_SHIFT, VK_LSHIFT}).size();
  EXPECT_GE(shift, clicks.size());
  EXPECT_LE(shift, clicks.size() + 1);
  EXPECT_FALSE(KeyDown(VK_LBUTTON));
  EXPECT_FALSE(KeyDown(VK_SHIFT));
  EXPECT_TRUE(app->closeAndWait());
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

TEST_F(KeyhammerWine, TheX1ButtonAsTheCheckKeyStartsAndStopsARun) {
  writeConf("[Main]\nChkCode=5\nPnchT=200\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PointerOutOfTheWay();
  for (const wchar_t* caption : {L"Keyhammer [連打中]", L"Keyhammer [休止中]"}) {
    PressXButton1(false);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == caption; }, 2000)) << caption;
    PressXButton1(true);
    Sleep(300);  // a scan tick sees it up before the next press counts
  }
  EXPECT_FALSE(KeyDown(VK_RETURN));
  EXPECT_TRUE(app->closeAndWait());
}

// Presses of 50 ms at P = 400: the halves would hold each for 200 ms, so the bounds sit far
// from both a loaded machine's late timers and the wrong answer.
TEST_F(KeyhammerWine, PressesLastThePressTimeOnTheCyclesGrid) {
  writeConf("[Main]\nPnchT=400\n[Options]\nPressTime=50\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  Sleep(1800);
  const double stopped = KeyRecorder::Now();  // the stop may cut its press short
  PressCheckKey(*app);
  Sleep(100);
  const Presses presses = PressesIn(Before(stopped, g_recorder->eventsOf({VK_RETURN})));
  ASSERT_GE(presses.held.size(), 3u);
  for (double held : presses.held) {
    EXPECT_GE(held, 35.0);
    EXPECT_LT(held, 125.0) << "the halves hold a press for 200 ms";
  }
  for (double cycle : presses.cycles) EXPECT_NEAR(cycle, 400.0, 100.0);
  const auto [shortest, longest] = std::minmax_element(presses.held.begin(), presses.held.end());
  std::printf("press time 50 at P = 400: presses of %.1f to %.1f ms\n", *shortest, *longest);
  EXPECT_TRUE(app->closeAndWait());
}

// A press time just below the punch interval, where Windows' timers come late: every cycle has
// its press and no press outlasts its cycle.
TEST_F(KeyhammerWine, APressTimeJustBelowTheIntervalKeepsEveryCyclesPress) {
  writeConf("[Main]\nPnchT=400\n[Options]\nPressTime=390\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  Sleep(3000);
  const double stopped = KeyRecorder::Now();
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 1000));
  const auto enter = Before(stopped, g_recorder->eventsOf({VK_RETURN}));
  const Presses presses = ExpectEveryCycleKeepsItsPress(enter, &KeyRecorder::Event::ms);
  ASSERT_FALSE(presses.held.empty()) << Describe(enter);
  const auto [shortest, longest] = std::minmax_element(presses.held.begin(), presses.held.end());
  std::printf("press time 390 at P = 400: %zu cycles, presses of %.1f to %.1f ms\n",
              presses.cycles.size(), *shortest, *longest);
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, ARunOfFivePressesStopsByItself) {
  writeConf("[Main]\nPnchT=100\nPAlt=1\n[Options]\nCount=5\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 3000));
  Sleep(300);
  const auto enter = g_recorder->eventsOf({VK_RETURN});
  EXPECT_EQ(std::count_if(enter.begin(), enter.end(), [](const auto& e) { return !e.up; }), 5)
      << Describe(enter);
  ASSERT_FALSE(enter.empty());
  EXPECT_TRUE(enter.back().up);
  EXPECT_FALSE(KeyDown(VK_RETURN));
  EXPECT_FALSE(KeyDown(VK_MENU));
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, KilledHoldingTheLeftButtonTheGuardReleasesIt) {
  writeConf("[Main]\nPncCode=1\nPnchT=4000\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PointerOutOfTheWay();
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(VK_LBUTTON); }, 4000));
  app->terminate();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_LBUTTON); }, 1000)) << "the button stays down";
  EXPECT_EQ(app->guardExitCode(1000), std::optional<DWORD>(2));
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
