// When a run starts and stops: the toggle and, with Hold, a run that lasts while the check key
// is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/RunTrigger.h"
#include "fakes/RunsHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

struct TriggerCase {
  bool down, latched, running;
  CheckKeyDecision toggle;
  CheckKeyDecision hold;
};

TEST(RunTrigger, EverySightOfTheCheckKey) {
  using enum RunChange;
  const TriggerCase cases[] = {
      // A fresh press: the toggle switches; hold only starts, and a press during a run it did
      // not start is kept for its release.
      {true, false, false, {Start, true}, {Start, true}},
      {true, false, true, {Stop, true}, {Unchanged, true}},
      // Held through: nothing more.
      {true, true, false, {Unchanged, true}, {Unchanged, true}},
      {true, true, true, {Unchanged, true}, {Unchanged, true}},
      // Seen up: the latch opens; a hold run ends with the release of a press, and a run
      // started without the key goes on.
      {false, true, true, {Unchanged, false}, {Stop, false}},
      {false, false, true, {Unchanged, false}, {Unchanged, false}},
      {false, true, false, {Unchanged, false}, {Unchanged, false}},
      {false, false, false, {Unchanged, false}, {Unchanged, false}},
  };
  const ToggleTrigger toggle;
  const HoldTrigger hold;
  for (const TriggerCase& c : cases) {
    const std::string name = std::string(c.down ? "down" : "up") + (c.latched ? " latched" : "") +
                             (c.running ? " running" : "");
    const CheckKeyDecision t = toggle.decide(c.down, c.latched, c.running);
    const CheckKeyDecision h = hold.decide(c.down, c.latched, c.running);
    EXPECT_EQ(t.change, c.toggle.change) << name;
    EXPECT_EQ(t.latched, c.toggle.latched) << name;
    EXPECT_EQ(h.change, c.hold.change) << name;
    EXPECT_EQ(h.latched, c.hold.latched) << name;
  }
}

// With the defaults the scan timer ticks at 80, 160, 240, ... ms and a run started at tick T
// presses at T + 400, releases at T + 800, ...
TEST(HoldMode, RunLastsWhileTheCheckKeyIsHeldAndStopsWithTheReleaseSequence) {
  RunsHarness h;
  h.setConf("[Main]\nPShift=1\n[Options]\nHold=1\n");
  h.create();
  h.clock.advanceTo(100);
  h.pressCheckKey(1400);  // held 100-1500: seen down at 160, up at 1520
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  h.clock.advanceTo(1600);
  EXPECT_EQ(h.keyboard.events, (Events{{160, "beep"},
                                       {560, "13 down"},
                                       {560, "16 down"},
                                       {960, "13 up"},
                                       {960, "16 up"},
                                       {1360, "13 down"},
                                       {1360, "16 down"},
                                       {1520, "13 up"},
                                       {1520, "16 up"},
                                       {1520, "beep"}}));
  EXPECT_EQ(h.display.caption, "Keyhammer [休止中]");
  EXPECT_EQ(h.display.status, "休止中");
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());

  h.keyboard.events.clear();
  h.clock.advanceTo(2000);
  h.pressCheckKey(100);  // a short press: started at 2080, stopped at 2160
  h.clock.advanceTo(3000);
  EXPECT_EQ(h.keyboard.events,
            (Events{{2080, "beep"}, {2160, "13 up"}, {2160, "16 up"}, {2160, "beep"}}));
}

// The engine's own key-ups would read as the user letting go: with such a check key, hold
// mode toggles as without it.
TEST(HoldMode, CheckKeyTheRunPressesItselfTogglesInstead) {
  struct Case {
    const char* main;
    bool toggles;
  };
  const Case cases[] = {
      {"ChkCode=13\n", true},                // the punch key
      {"ChkCode=16\nPShift=1\n", true},      // a ticked modifier
      {"ChkCode=161\nPShift=1\n", true},     // its right-hand key
      {"ChkCode=164\nPAlt=1\n", true},       // left Alt
      {"ChkCode=16\n", false},               // Shift, not ticked
      {"ChkCode=162\nPShift=1\n", false},    // left Ctrl, Shift ticked
      {"ChkCode=65\nPncCode=321\n", true},   // A, the punch key's low byte
      {"ChkCode=65552\nPShift=1\n", false},  // a code whose low 16 bits are Shift's
  };
  for (const Case& c : cases) {
    RunsHarness h;
    h.setConf(std::string("[Main]\n") + c.main + "[Options]\nHold=1\n");
    h.create();
    h.pressCheckKey(100);  // seen at 80, up from 160
    h.clock.advanceTo(300);
    EXPECT_EQ(h.running(), c.toggles) << c.main;
  }
}

}  // namespace
