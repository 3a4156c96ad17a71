// Reading a recorder's key events as presses, shared by the Wine and the Xvfb suites (each
// recorder has its own event type; both have `up`, and a clock in milliseconds).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <vector>

// The events that arrived before this moment (the recorder's arrival clock, `ms`).
template <typename Event>
std::vector<Event> Before(double moment, const std::vector<Event>& events) {
  std::vector<Event> before;
  for (const Event& event : events) {
    if (event.ms < moment) before.push_back(event);
  }
  return before;
}

// How long each press was held, and each cycle from one press to the next.
struct Presses {
  std::vector<double> held, cycles;
};

// The presses the events show, on the given clock of the events.
template <typename Event>
Presses PressesIn(const std::vector<Event>& events, double Event::*clock = &Event::ms) {
  Presses presses;
  double lastDown = -1;
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!events[i].up) {
      if (lastDown >= 0) presses.cycles.push_back(events[i].*clock - lastDown);
      lastDown = events[i].*clock;
    } else if (i > 0 && !events[i - 1].up) {
      presses.held.push_back(events[i].*clock - events[i - 1].*clock);
    }
  }
  return presses;
}

// How many times the events press a key.
template <typename Event>
std::size_t DownsIn(const std::vector<Event>& events) {
  return static_cast<std::size_t>(
      std::count_if(events.begin(), events.end(), [](const Event& event) { return !event.up; }));
}

// The middle value (the mean of the two middle ones for an even count); 0 for none. What a run's
// rhythm was, whatever a loaded machine did to a few of its ticks.
inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// A run at P = 400 whose presses are nearly as long as the cycle: downs and ups alternate, no
// cycle is without its press (a lost one shows as a cycle of twice the interval), and each
// press ends before the next begins.
template <typename Event>
Presses ExpectEveryCycleKeepsItsPress(const std::vector<Event>& events, double Event::*clock) {
  const Presses presses = PressesIn(events, clock);
  EXPECT_GE(presses.cycles.size(), 5u);
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_NE(events[i].up, events[i - 1].up) << "two downs or two ups in a row at " << i;
  }
  for (double cycle : presses.cycles) EXPECT_LT(cycle, 600.0);
  EXPECT_GE(presses.held.size(), presses.cycles.size());
  for (std::size_t i = 0; i < presses.cycles.size() && i < presses.held.size(); ++i) {
    EXPECT_LE(presses.held[i], presses.cycles[i]) << "press " << i;
  }
  return presses;
}

// The halves between consecutive events of a key (each down to up and up to down), each
// expected to be a half of `half` ms within `slack`, up to the last, which a stop cuts short.
// The shortest and the longest, for the log.
struct HalfRange {
  double shortest = 1e9;
  double longest = 0;
};

inline HalfRange ExpectHalvesOf(const std::vector<double>& times, double half, double slack) {
  HalfRange range;
  for (std::size_t i = 1; i + 1 < times.size(); ++i) {
    const double measured = times[i] - times[i - 1];
    EXPECT_NEAR(measured, half, slack) << i;
    range.shortest = std::min(range.shortest, measured);
    range.longest = std::max(range.longest, measured);
  }
  return range;
}

// The mean, the shortest and the longest of some values.
struct Spread {
  double mean = 0;
  double shortest = 1e9;
  double longest = 0;
};

inline Spread SpreadOf(const std::vector<double>& values) {
  Spread spread;
  for (double value : values) {
    spread.mean += value / static_cast<double>(values.size());
    spread.shortest = std::min(spread.shortest, value);
    spread.longest = std::max(spread.longest, value);
  }
  return spread;
}

// A run with its variation on, as recorded: press-to-press gaps and press lengths that vary,
// every gap within the cycle plus or minus the variation's share of a whole half cycle on each
// side (widened by the slack a loaded machine needs), and a mean cycle that is the punch
// interval: the offsets never add up.
inline void ExpectVariedRhythm(const Presses& presses, double cycle, double percent, double slack) {
  const Spread gaps = SpreadOf(presses.cycles);
  const Spread held = SpreadOf(presses.held);
  const double stray = cycle * percent / 100.0;  // two offsets of up to a half cycle's share
  EXPECT_NEAR(gaps.mean, cycle, 0.05 * cycle) << "the mean cycle drifts";
  EXPECT_GE(gaps.shortest, cycle - stray - slack);
  EXPECT_LE(gaps.longest, cycle + stray + slack);
  EXPECT_GE(gaps.longest - gaps.shortest, stray / 2) << "the gaps do not vary";
  EXPECT_GE(held.longest - held.shortest, stray / 4) << "the press lengths do not vary";
  std::printf(
      "variation %.0f %%, P = %.0f: mean cycle %.2f ms, gaps %.0f to %.0f ms, presses %.0f "
      "to %.0f ms\n",
      percent, cycle, gaps.mean, gaps.shortest, gaps.longest, held.shortest, held.longest);
}
