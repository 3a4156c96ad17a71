// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/WindowHarness.h"
#include "keys/MouseButtons.h"

namespace {

using Events = std::vector<SystemEvent>;

// P = 100: the run started at 80 ticks every 50 ms; a press of 30 ms at the start of each
// cycle, the cycles where the halves have them.
TEST(PressTime, EachPressLastsItsTimeOnTheHalvesGrid) {
  WindowHarness h;
  h.setConf("[Main]\nPnchT=100\nPShift=1\n[Options]\nPressTime=30\n");
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(400);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "13 down"},
                                       {130, "16 down"},
                                       {160, "13 up"},
                                       {160, "16 up"},
                                       {230, "13 down"},
                                       {230, "16 down"},
                                       {260, "13 up"},
                                       {260, "16 up"},
                                       {330, "13 down"},
                                       {330, "16 down"},
                                       {360, "13 up"},
                                       {360, "16 up"}}));
}

TEST(PressTime, LongerThanHalfAndStoppedDuringAPress) {
  WindowHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=80\n");
  h.create();
  h.pressCheckKey(100);  // down 130-210, 230-310, ...
  h.clock.advanceTo(250);
  EXPECT_TRUE(h.shpOnOff.lit());
  h.pressCheckKey(100);  // seen at 320... the scan ticks every 80: at 320
  h.clock.advanceTo(600);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "13 down"},
                                       {210, "13 up"},
                                       {230, "13 down"},
                                       {310, "13 up"},
                                       {320, "13 up"},
                                       {320, "beep"}}));
  EXPECT_FALSE(h.tmrRelease.enabled());
}

// A press time not shorter than the punch interval (a later, shorter interval, say) leaves the
// halves; so does 0.
TEST(PressTime, NotShorterThanTheIntervalFallsBackToTheHalves) {
  for (const char* pressTime : {"100", "150", "0"}) {
    WindowHarness h;
    h.setConf(std::string("[Main]\nPnchT=100\n[Options]\nPressTime=") + pressTime + "\n");
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(300);
    EXPECT_EQ(
        h.keyboard.events,
        (Events{{80, "beep"}, {130, "13 down"}, {180, "13 up"}, {230, "13 down"}, {280, "13 up"}}))
        << pressTime;
  }
}

// A release timer that comes after the next cycle's start (started by a late press handler,
// or late itself): the cycle still has its press, and the press before it ends as it begins.
TEST(PressTime, AReleaseThatComesLateEndsAtTheNextCycleWhichKeepsItsPress) {
  WindowHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=95\n");
  h.create();
  h.tmrRelease.firstTickLate = 10;  // due 5 ms into the next cycle
  h.pressCheckKey(100);
  h.clock.advanceTo(400);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "13 down"},
                                       {230, "13 up"},
                                       {230, "13 down"},
                                       {330, "13 up"},
                                       {330, "13 down"}}));
  // Counted as ended there: a run of two presses stops at the second's release.
  WindowHarness counted;
  counted.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=95\nCount=2\n");
  counted.create();
  counted.tmrRelease.firstTickLate = 10;
  counted.pressCheckKey(100);
  counted.clock.advanceTo(600);
  EXPECT_EQ(counted.keyboard.events, (Events{{80, "beep"},
                                             {130, "13 down"},
                                             {230, "13 up"},
                                             {230, "13 down"},
                                             {330, "13 up"},
                                             {330, "beep"}}));
}

// Job control stops the program during the last press: the press is cut short, and a press
// cut short is a press ended, so the run is over and nothing more is pressed after it goes on.
TEST(Count, APauseDuringTheLastPressEndsTheRun) {
  WindowHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nCount=2\n");
  h.create();
  h.pressCheckKey(100);  // presses at 130 and 230
  h.clock.advanceTo(240);
  h.handle(&TfrmMain::FormSuspend);
  EXPECT_FALSE(h.tmrPuncher.enabled());
  EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]");
  h.clock.advanceTo(1000);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "13 down"},
                                       {180, "13 up"},
                                       {230, "13 down"},
                                       {240, "13 up"},
                                       {240, "beep"}}));
}

TEST(Count, ARunStopsItselfOnceTheLastPressIsReleased) {
  struct Case {
    const char* options;
    long presses;
    Events events;
  };
  const Case cases[] = {
      {"Count=3\n",
       3,
       {{80, "beep"},
        {130, "13 down"},
        {180, "13 up"},
        {230, "13 down"},
        {280, "13 up"},
        {330, "13 down"},
        {380, "13 up"},
        {380, "beep"}}},
      {"Count=2\nPressTime=20\n",
       2,
       {{80, "beep"},
        {130, "13 down"},
        {150, "13 up"},
        {230, "13 down"},
        {250, "13 up"},
        {250, "beep"}}},
  };
  for (const Case& c : cases) {
    WindowHarness h;
    h.setConf(std::string("[Main]\nPnchT=100\n[Options]\n") + c.options);
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(1000);
    EXPECT_EQ(h.keyboard.events, c.events) << c.options;
    EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]");
    EXPECT_EQ(h.pnlAct.caption(), "休止中");
    EXPECT_FALSE(h.tmrPuncher.enabled());
    EXPECT_FALSE(h.timerResolution.fine);
    // The next press of the check key starts a new run of as many presses.
    h.keyboard.events.clear();
    h.pressCheckKey(100);
    h.clock.advanceTo(2000);
    EXPECT_EQ(std::count_if(h.keyboard.events.begin(), h.keyboard.events.end(),
                            [](const SystemEvent& event) { return event.what == "13 down"; }),
              c.presses)
        << c.options;
  }
}

TEST(MouseButtons, APunchButtonIsClickedWithTheModifiersAsAKeyWouldBe) {
  struct Case {
    const char* conf;
    std::vector<std::string> press;
  };
  const Case cases[] = {
      {"[Main]\nPncCode=1\nPShift=1\n[Options]\nMouseButtons=1\n", {"button 1 down", "16 down"}},
      {"[Main]\nPncCode=6\n[Options]\nMouseButtons=1\n", {"button 6 down"}},
      // Off, a stored code 1 is sent as the key event it is.
      {"[Main]\nPncCode=1\n", {"1 down"}},
  };
  for (const Case& c : cases) {
    WindowHarness h;
    h.setConf(c.conf);
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(500);
    std::vector<std::string> press;
    for (const SystemEvent& event : h.keyboard.events) {
      if (event.at == 480) press.push_back(event.what);
    }
    EXPECT_EQ(press, c.press) << c.conf;
    h.pressCheckKey(100);
    EXPECT_FALSE(h.keyboard.anyInjectedKeyDown()) << c.conf;
  }
}

// A stop sends the modifiers' key-ups as the design has it, but a button-up only for a button
// the run holds: one it does not hold is a release the game never saw pressed.
TEST(MouseButtons, AStopLetsGoOfTheButtonOnlyWhenTheRunHoldsIt) {
  struct Case {
    std::uint64_t pressAt;  // the check key pressed again here, seen at the next scan tick
    std::vector<std::string> atStop;
  };
  const Case cases[] = {
      {560, {"button 1 up", "16 up"}},  // seen at 640, in the held half (480 to 880)
      {900, {"16 up"}},                 // seen at 960, in the released half
  };
  for (const Case& c : cases) {
    WindowHarness h;
    h.setConf("[Main]\nPncCode=1\nPShift=1\n[Options]\nMouseButtons=1\n");
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(c.pressAt);
    h.keyboard.events.clear();
    h.pressCheckKey(100);
    std::vector<std::string> atStop;
    for (const SystemEvent& event : h.keyboard.events) {
      if (event.what != "beep") atStop.push_back(event.what);
    }
    EXPECT_EQ(atStop, c.atStop) << c.pressAt;
    EXPECT_FALSE(h.tmrPuncher.enabled());
  }
}

TEST(MouseButtons, AButtonAsTheCheckKeyStartsAndStopsARun) {
  for (const bool on : {true, false}) {
    WindowHarness h;
    h.setConf(std::string("[Main]\nChkCode=5\n[Options]\nMouseButtons=") + (on ? "1" : "0") + "\n");
    h.create();
    h.keyboard.userButtons.insert(5);
    h.clock.advanceTo(100);
    h.keyboard.userButtons.clear();
    EXPECT_EQ(h.tmrPuncher.enabled(), on);
  }
}

TEST(MouseButtons, TheListsOfferTheButtonsAfterTheKeysAndTheNamesFollowTheOption) {
  WindowHarness h;
  h.setConf("[Main]\nChkCode=5\nPncCode=1\n");
  h.create();
  EXPECT_EQ(h.cmbPuncher.items.size(), 100u);
  EXPECT_EQ(h.cmbPuncher.text(), "Unknown");
  RunHandler([&] { h.window.mnuOptionClick(Option::MouseButtons); },
             [&](const std::string& text) { h.clock.errorBoxes.push_back(text); });
  for (const FakeComboBox* box : {&h.cmbCheckKey, &h.cmbPuncher}) {
    ASSERT_EQ(box->items.size(), 105u);
    EXPECT_EQ(box->items[99], "+ (Num)");
    EXPECT_EQ(
        (std::vector<std::string>(box->items.begin() + 100, box->items.end())),
        (std::vector<std::string>{"左ボタン", "右ボタン", "中ボタン", "X1ボタン", "X2ボタン"}));
  }
  EXPECT_EQ(h.cmbCheckKey.text(), "X1ボタン");
  EXPECT_EQ(h.cmbPuncher.text(), "左ボタン");
  h.click();
  h.cmbPuncher.setText("中ボタン");
  h.click();
  EXPECT_NE(h.conf().find("PncCode=4\n"), std::string::npos);
  EXPECT_NE(h.conf().find("MouseButtons=1\n"), std::string::npos);
}

TEST(MouseButtons, NamesAndCodes) {
  EXPECT_EQ(KeyCodeToName(2, true), "右ボタン");
  EXPECT_EQ(KeyCodeToName(2, false), "Unknown");
  EXPECT_EQ(KeyCodeToName(13, true), "Enter");
  EXPECT_EQ(KeyNameToCode("x2ボタン", true), 6);  // ASCII letters without regard to case
  EXPECT_EQ(KeyNameToCode("X2ボタン", false), UnknownKeyCode);
  EXPECT_EQ(KeyNameToCode("enter", true), 13);
  for (int code : {1, 2, 4, 5, 6}) EXPECT_TRUE(IsMouseButton(code)) << code;
  for (int code : {0, 3, 7, 13, 257}) EXPECT_FALSE(IsMouseButton(code)) << code;
}

class DetailsDialog : public ::testing::Test {
 protected:
  void ok(const std::string& pressTime, const std::string& count) {
    RunHandler(
        [&] {
          h.window.mnuDetailsOk({pressTime, count});
        },
        [&](const std::string& text) { h.clock.errorBoxes.push_back(text); });
  }
  WindowHarness h;
};

TEST_F(DetailsDialog, FieldsAreTakenAsIntervalBoxesAreAndWrittenAtOnce) {
  h.setConf("[Options]\nPressTime=-5\nCount=$10\n");
  h.create();
  // A field per number option, in the table's order; below 0 reads as 0.
  EXPECT_EQ(h.window.Details(), (std::vector<DetailsField>{{"押す時間(ms)", "0: 間隔の半分", "0"},
                                                           {"連打回数", "0: 無制限", "16"}}));
  ok("30", "5");
  EXPECT_EQ(h.window.options().pressTime, 30u);
  EXPECT_EQ(h.window.options().count, 5u);
  EXPECT_EQ(h.conf(), "[Options]\nPressTime=30\nCount=5\n");
  ok("3x", "007");  // anything but digits leaves its value as it was
  EXPECT_EQ(h.conf(), "[Options]\nPressTime=30\nCount=7\n");
  ok("", "9");  // an empty field is no number: the error box, and Count is not reached
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'' は整数ではありません."}));
  EXPECT_EQ(h.window.options().count, 7u);
  h.profile.writesLeft = 0;
  ok("40", "9");
  EXPECT_EQ(h.clock.errorBoxes.back(), ".\\conf.ini に書き込めません.");
}

// The dialog is modal, but the check key still starts runs while it is open: an OK then keeps
// what the user typed, for the next run; the run that is on keeps its own.
TEST_F(DetailsDialog, OkAfterARunStartedIsSavedForTheNextRun) {
  h.setConf("[Main]\nPnchT=100\n");
  h.create();
  h.pressCheckKey(100);  // started at 80: halves of 50 ms
  EXPECT_FALSE(h.window.DetailsEnabled());
  ok("20", "1");
  EXPECT_TRUE(h.clock.errorBoxes.empty());
  EXPECT_EQ(h.window.options().pressTime, 20u);
  EXPECT_EQ(h.window.options().count, 1u);
  EXPECT_EQ(h.conf(), "[Main]\nPnchT=100\n[Options]\nPressTime=20\nCount=1\n");
  h.keyboard.events.clear();
  h.clock.advanceTo(300);
  EXPECT_EQ(h.keyboard.events,
            (Events{{130, "13 down"}, {180, "13 up"}, {230, "13 down"}, {280, "13 up"}}));
  h.pressCheckKey(100);  // stopped at 320
  h.keyboard.events.clear();
  h.clock.advanceTo(500);
  h.pressCheckKey(100);  // started at 560: one press of 20 ms
  h.clock.advanceTo(1000);
  EXPECT_EQ(h.keyboard.events,
            (Events{{560, "beep"}, {610, "13 down"}, {630, "13 up"}, {630, "beep"}}));
}

}  // namespace
