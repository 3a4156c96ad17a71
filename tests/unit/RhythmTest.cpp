// How long a press lasts: the halves of the punch interval, or a press time of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/WindowHarness.h"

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

}  // namespace
