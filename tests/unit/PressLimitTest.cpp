// A run of a set count of presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/RunsHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

// Job control stops the program during the last press: the press is cut short, and a press
// cut short is a press ended, so the run is over and nothing more is pressed after it goes on.
TEST(Count, APauseDuringTheLastPressEndsTheRun) {
  RunsHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nCount=2\n");
  h.create();
  h.pressCheckKey(100);  // presses at 130 and 230
  h.clock.advanceTo(240);
  h.suspend();
  EXPECT_FALSE(h.running());
  EXPECT_EQ(h.display.caption, "Keyhammer [休止中]");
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
    RunsHarness h;
    h.setConf(std::string("[Main]\nPnchT=100\n[Options]\n") + c.options);
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(1000);
    EXPECT_EQ(h.keyboard.events, c.events) << c.options;
    EXPECT_EQ(h.display.caption, "Keyhammer [休止中]");
    EXPECT_EQ(h.display.status, "休止中");
    EXPECT_FALSE(h.running());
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

}  // namespace
