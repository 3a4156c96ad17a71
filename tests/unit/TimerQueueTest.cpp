#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "fakes/SimulatedClock.h"
#include "ports/TimerQueue.h"

namespace {

constexpr TimerTurn kKeys = TimerTurn::PressesKeys;

struct TimerQueueFixture : ::testing::Test {
  SimulatedClock clock;
  FakeDeadlineTimer deadline{clock};
  TimerQueue queue{deadline};
  std::vector<std::pair<std::uint64_t, std::string>> fired;

  void record(QueuedTimer& timer, std::string name) {
    timer.setOnTimer([this, name] { fired.emplace_back(clock.now(), name); });
  }
};

TEST_F(TimerQueueFixture, EachTimerKeepsItsOwnGridOnOneDeadline) {
  QueuedTimer fast(queue, kKeys), slow(queue, kKeys);
  record(fast, "fast");
  record(slow, "slow");
  fast.setInterval(30);
  slow.setInterval(50);
  fast.setEnabled(true);
  slow.setEnabled(true);
  clock.advanceTo(100);
  using Fired = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_EQ(fired, (Fired{{30, "fast"}, {50, "slow"}, {60, "fast"}, {90, "fast"}, {100, "slow"}}));
  slow.setEnabled(false);
  fast.setEnabled(false);
  EXPECT_FALSE(deadline.set());
}

// The system calls late: periods keep their grid, and a timer armed in a period's handler
// counts from that period's due time, as the engine times its steps from its grid.
TEST_F(TimerQueueFixture, ALateCallKeepsTheGridAndArmsFromTheDueTime) {
  QueuedTimer tick(queue, kKeys), step(queue, kKeys);
  record(step, "step");
  tick.setOnTimer([&] {
    fired.emplace_back(clock.now(), "tick");
    step.setInterval(20);
    step.setEnabled(true);
  });
  step.setOnTimer([&] {
    fired.emplace_back(clock.now(), "step");
    step.setEnabled(false);
  });
  deadline.late = 7;
  tick.setInterval(100);
  tick.setEnabled(true);
  clock.advanceTo(250);
  using Fired = std::vector<std::pair<std::uint64_t, std::string>>;
  // Due at 100, 120, 200, 220; each comes 7 ms late.
  EXPECT_EQ(fired, (Fired{{107, "tick"}, {127, "step"}, {207, "tick"}, {227, "step"}}));
}

// A system that rounds may call a little early: nothing is due yet, and the deadline is set
// again for it.
TEST_F(TimerQueueFixture, AnEarlyCallWaitsForTheDueTime) {
  QueuedTimer tick(queue, kKeys);
  record(tick, "tick");
  deadline.early = 3;
  tick.setInterval(100);
  tick.setEnabled(true);
  clock.advanceTo(250);
  using Fired = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_EQ(fired, (Fired{{100, "tick"}, {200, "tick"}}));
}

// Periods due together: the key events go first, and
// the looks at the keyboard after them, each group in the order of its due times.
TEST_F(TimerQueueFixture, KeyEventsDueGoBeforeLooksDue) {
  QueuedTimer look(queue, TimerTurn::Watches), press(queue, kKeys), release(queue, kKeys);
  record(look, "look");
  record(press, "press");
  record(release, "release");
  look.setInterval(80);
  press.setInterval(20);
  release.setInterval(40);
  deadline.late = 1;
  look.setEnabled(true);
  press.setEnabled(true);
  release.setEnabled(true);
  clock.advanceTo(90);
  using Fired = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_EQ(fired, (Fired{{21, "press"},
                          {41, "press"},
                          {41, "release"},
                          {61, "press"},
                          {81, "press"},
                          {81, "release"},
                          {81, "look"}}));
}

TEST_F(TimerQueueFixture, AStoppedTimerLeavesNoDeadline) {
  QueuedTimer a(queue, kKeys);
  record(a, "a");
  a.setInterval(10);
  a.setEnabled(true);
  {
    QueuedTimer gone(queue, kKeys);
    record(gone, "gone");
    gone.setInterval(5);
    gone.setEnabled(true);
  }
  a.setEnabled(false);
  EXPECT_FALSE(deadline.set());
  clock.advanceTo(100);
  EXPECT_TRUE(fired.empty());
}

// An error in one handler reaches the user; the other timers keep going.
TEST_F(TimerQueueFixture, AHandlersErrorStopsNoOtherTimer) {
  QueuedTimer failing(queue, kKeys), steady(queue, kKeys);
  failing.setOnTimer([] { throw TimerUnavailableError(); });
  record(steady, "steady");
  failing.setInterval(10);
  steady.setInterval(10);
  failing.setEnabled(true);
  steady.setEnabled(true);
  clock.advanceTo(30);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_EQ(clock.errorBoxes.size(), 3u);
}

// Held up for a while (stopped, suspended, starved), a timer comes once for the periods it
// missed, the last of them, and then on its grid: never once per period missed.
TEST_F(TimerQueueFixture, MissedPeriodsComeOnceAndTheGridStays) {
  QueuedTimer tick(queue, kKeys), other(queue, TimerTurn::Watches);
  std::vector<std::int64_t> dues;
  tick.setOnTimer([&] {
    fired.emplace_back(clock.now(), "tick");
    dues.push_back(tick.periodDue() / 1000);
  });
  record(other, "other");
  tick.setInterval(100);
  other.setInterval(30);
  tick.setEnabled(true);
  other.setEnabled(true);
  clock.advanceTo(50);
  clock.holdUp(450);
  clock.advanceTo(600);
  using Fired = std::vector<std::pair<std::uint64_t, std::string>>;
  EXPECT_EQ(fired, (Fired{{30, "other"},
                          {450, "tick"},
                          {450, "other"},
                          {480, "other"},
                          {500, "tick"},
                          {510, "other"},
                          {540, "other"},
                          {570, "other"},
                          {600, "tick"},
                          {600, "other"}}));
  EXPECT_EQ(dues, (std::vector<std::int64_t>{400, 500, 600}));
}

}  // namespace
