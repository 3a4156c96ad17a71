// How long a press lasts and where it lies: the halves of the punch interval, a press time of
// its own, and the variation off the grid.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "fakes/RunsHarness.h"
#include "fakes/WindowHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

// P = 100: the run started at 80 ticks every 50 ms; a press of 30 ms at the start of each
// cycle, the cycles where the halves have them.
TEST(PressTime, EachPressLastsItsTimeOnTheHalvesGrid) {
  RunsHarness h;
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
  RunsHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=80\n");
  h.create();
  h.pressCheckKey(100);  // down 130-210, 230-310, ...
  h.clock.advanceTo(250);
  EXPECT_TRUE(h.display.lit);
  h.pressCheckKey(100);  // seen at 320... the scan ticks every 80: at 320
  h.clock.advanceTo(600);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "13 down"},
                                       {210, "13 up"},
                                       {230, "13 down"},
                                       {310, "13 up"},
                                       {320, "13 up"},
                                       {320, "beep"}}));
}

// A press time not shorter than the punch interval (a later, shorter interval, say) leaves the
// halves; so does 0.
TEST(PressTime, NotShorterThanTheIntervalFallsBackToTheHalves) {
  for (const char* pressTime : {"100", "150", "0"}) {
    RunsHarness h;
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

// A release that comes after the next cycle's start (the program held up over both): the cycle
// still has its press, and the press before it ends as it begins.
TEST(PressTime, AReleaseThatComesLateEndsAtTheNextCycleWhichKeepsItsPress) {
  RunsHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=95\n");
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(220);
  h.clock.holdUp(235);  // over the release at 225 and the press at 230
  h.clock.advanceTo(400);
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {130, "13 down"},
                                       {235, "13 up"},
                                       {235, "13 down"},
                                       {325, "13 up"},
                                       {330, "13 down"}}));
  // Counted as ended there: a run of two presses stops at the second's release.
  RunsHarness counted;
  counted.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=95\nCount=2\n");
  counted.create();
  counted.pressCheckKey(100);
  counted.clock.advanceTo(220);
  counted.clock.holdUp(235);
  counted.clock.advanceTo(600);
  EXPECT_EQ(counted.keyboard.events, (Events{{80, "beep"},
                                             {130, "13 down"},
                                             {235, "13 up"},
                                             {235, "13 down"},
                                             {325, "13 up"},
                                             {325, "beep"}}));
}

// P = 100: the run started at 80, its grid points at 130, 230, 330, ... (ms).
constexpr std::uint64_t kFirstGridPoint = 130;

struct Press {
  std::uint64_t down;
  std::uint64_t up;
};

std::vector<Press> PressesOf(const std::vector<SystemEvent>& events) {
  std::vector<Press> presses;
  for (const SystemEvent& event : events) {
    if (event.what == "13 down") presses.push_back({event.at, 0});
    if (event.what == "13 up" && !presses.empty()) presses.back().up = event.at;
  }
  return presses;
}

// Each draw in the order the rhythm asks: the first press's offset when the run starts, then
// at each press the next press's offset and this press's change of length.
TEST(Jitter, EachPressStraysByItsDrawsFromItsGridPoint) {
  RunsHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nJitter=20\n");
  h.random.numbers = {-10, 10, 7, -3, 1000, 4, -1000};
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(400);
  // Offsets within 10 ms, lengths 50 +- 10: the first press comes before the first tick, a
  // draw beyond the range is its end.
  EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                       {120, "13 down"},
                                       {177, "13 up"},
                                       {240, "13 down"},
                                       {300, "13 up"},
                                       {327, "13 down"},
                                       {367, "13 up"}}));
}

// Over 600 cycles of draws from a fixed pseudo-random sequence: every press within its bounds
// around a grid point that never moves, so the mean cycle is the punch interval.
TEST(Jitter, OffsetsNeverAddUpAndLengthsStayInRange) {
  struct Case {
    const char* options;
    std::int64_t offsetSpread, shortest, longest;
  };
  const Case cases[] = {
      {"Jitter=20\n", 10, 40, 60},
      // The widest variation with presses close to the cycle: shortened, never dropped.
      {"Jitter=50\nPressTime=95\n", 25, 1, 142},
  };
  for (const Case& c : cases) {
    RunsHarness h;
    h.setConf(std::string("[Main]\nPnchT=100\n[Options]\n") + c.options);
    std::minstd_rand sequence(7);
    for (int i = 0; i < 2000; ++i)
      h.random.numbers.push_back(static_cast<int>(sequence() % 301) - 150);
    h.create();
    h.pressCheckKey(100);
    constexpr int kCycles = 600;
    // Past the next cycle's end: the last press counted has ended.
    h.clock.advanceTo(kFirstGridPoint + (kCycles + 1) * 100);
    std::vector<Press> presses = PressesOf(h.keyboard.events);
    ASSERT_GE(presses.size(), static_cast<std::size_t>(kCycles)) << c.options;
    presses.resize(kCycles);
    std::int64_t shortest = 1000, longest = 0;
    for (std::size_t n = 0; n < presses.size(); ++n) {
      const auto gridPoint = static_cast<std::int64_t>(kFirstGridPoint + n * 100);
      const auto down = static_cast<std::int64_t>(presses[n].down);
      const auto up = static_cast<std::int64_t>(presses[n].up);
      EXPECT_LE(std::abs(down - gridPoint), c.offsetSpread) << c.options << " press " << n;
      shortest = std::min(shortest, up - down);
      longest = std::max(longest, up - down);
      if (n + 1 < presses.size()) {
        EXPECT_LE(up + 1, static_cast<std::int64_t>(presses[n + 1].down)) << c.options << n;
      }
    }
    EXPECT_GE(shortest, c.shortest) << c.options;
    EXPECT_LE(longest, c.longest) << c.options;
    EXPECT_GT(longest - shortest, c.offsetSpread) << c.options << ": the lengths vary";
  }
}

// A long press drawn before an early next one ends 1 ms before it: at P = 100 and 50 %, a
// press of 95 + 47 ms and the next press 25 ms early.
TEST(Jitter, ADrawThatWouldOverlapTheNextPressShortensThisOne) {
  RunsHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nPressTime=95\nJitter=50\n");
  h.random.numbers = {0, -25, 47, 0, 0};
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(210);
  EXPECT_EQ(h.keyboard.events,
            (Events{{80, "beep"}, {130, "13 down"}, {204, "13 up"}, {205, "13 down"}}));
}

// The variation composes with the rest: a run of three presses stops at the third's release,
// and a profile sets its own variation.
TEST(Jitter, ComposesWithTheCountAndAProfile) {
  RunsHarness counted;
  counted.setConf("[Main]\nPnchT=100\n[Options]\nJitter=20\nCount=3\n");
  counted.random.numbers = {5};
  counted.create();
  counted.pressCheckKey(100);
  counted.clock.advanceTo(1000);
  EXPECT_EQ(counted.keyboard.events, (Events{{80, "beep"},
                                             {135, "13 down"},
                                             {190, "13 up"},
                                             {235, "13 down"},
                                             {290, "13 up"},
                                             {335, "13 down"},
                                             {390, "13 up"},
                                             {390, "beep"}}));
  RunsHarness profiled;
  profiled.setConf(
      "[Main]\nPnchT=100\n[Options]\nProfiles=1\n[Profile1]\nName=p\nExe=*\nJitter=90\n");
  profiled.random.numbers = {1000};
  profiled.create();
  profiled.pressCheckKey(100);
  profiled.clock.advanceTo(200);
  // Read as [Options] reads it: above 50 is 50, so 25 ms late and 75 ms long.
  EXPECT_EQ(profiled.keyboard.events, (Events{{80, "beep"}, {155, "13 down"}}));
  profiled.clock.advanceTo(235);
  EXPECT_EQ(profiled.keyboard.events.back(), (SystemEvent{230, "13 up"}));
}

// No beep at a start or a stop, whether by the check key, a count, or a command; switched on
// during a run, the stop is already quiet.
TEST(Quiet, NoBeepAtAnyStartOrStop) {
  RunsHarness h;
  h.setConf("[Main]\nPnchT=100\n[Options]\nQuiet=1\nCount=2\n");
  h.create();
  h.pressCheckKey(100);
  h.clock.advanceTo(500);  // ended by its count
  h.command(RunCommand::Start);
  h.pressCheckKey(100);
  EXPECT_TRUE(std::none_of(h.keyboard.events.begin(), h.keyboard.events.end(),
                           [](const SystemEvent& e) { return e.what == "beep"; }));
  // Two presses of the counted run, one of the commanded run before the check key stopped it.
  EXPECT_EQ(PressesOf(h.keyboard.events).size(), 3u);

  WindowHarness loud;
  loud.setConf("[Main]\nPnchT=100\n");
  loud.create();
  loud.pressCheckKey(100);
  loud.run([&] { loud.window.mnuOptionClick(Option::Quiet); });
  loud.clock.advanceTo(300);
  loud.pressCheckKey(100);
  EXPECT_EQ(std::count_if(loud.keyboard.events.begin(), loud.keyboard.events.end(),
                          [](const SystemEvent& e) { return e.what == "beep"; }),
            1);
  EXPECT_EQ(loud.conf(), "[Main]\nPnchT=100\n[Options]\nQuiet=1\n");
}

}  // namespace
