#include <gtest/gtest.h>

#include <string>

#include "engine/RunTrigger.h"
#include "engine/WindowGate.h"
#include "fakes/FakeSystemWindows.h"

namespace {

struct TriggerCase {
  bool down, latched, running;
  CheckKeyDecision toggle;
  CheckKeyDecision hold;
};

TEST(RunTrigger, EverySightOfTheCheckKey) {
  using enum RunChange;
  const TriggerCase cases[] = {
      // A fresh press: the toggle switches; hold only starts, and a press during a run it did
      // not start is not taken.
      {true, false, false, {Start, true}, {Start, true}},
      {true, false, true, {Stop, true}, {Unchanged, false}},
      // Held through: nothing more.
      {true, true, false, {Unchanged, true}, {Unchanged, true}},
      {true, true, true, {Unchanged, true}, {Unchanged, true}},
      // Seen up: the latch opens; a hold run ends.
      {false, true, true, {Unchanged, false}, {Stop, false}},
      {false, false, true, {Unchanged, false}, {Stop, false}},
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

TEST(LockedWindowGate, LocksToTheFirstWindowSeenInFrontThenWaitsOrStops) {
  FakeFrontWindow windows;
  LockedWindowGate gate(windows);
  windows.inFront = FrontWindow::NoWindow;  // this program's own window
  EXPECT_EQ(gate.ask(), GateAnswer::Wait);
  windows.inFront = 2;
  EXPECT_EQ(gate.ask(), GateAnswer::Punch);  // locked to 2 now
  windows.inFront = 1;
  EXPECT_EQ(gate.ask(), GateAnswer::Wait);
  windows.inFront = 2;
  EXPECT_EQ(gate.ask(), GateAnswer::Punch);
  windows.existing.erase(2);
  windows.inFront = 1;
  EXPECT_EQ(gate.ask(), GateAnswer::Stop);

  gate.reset();  // a new run takes the window in front now
  EXPECT_EQ(gate.ask(), GateAnswer::Punch);
  windows.inFront = FrontWindow::NoWindow;
  EXPECT_EQ(gate.ask(), GateAnswer::Wait);
}

}  // namespace
