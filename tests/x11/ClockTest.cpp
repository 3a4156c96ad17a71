// The program's rhythm and the system's wall clock: an NTP step or a resume moves the wall
// clock, never a run's rhythm.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <fstream>

#include "../scenarios/RecordedPresses.h"

namespace {

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// How far each event from the `first` on is from its point on a grid of `half` ms, the grid
// laid where the median offset of the events before `first` puts it.
std::vector<double> OffsetsFromTheGrid(const std::vector<double>& times, double half,
                                       std::size_t first) {
  std::vector<double> offsets;
  for (std::size_t i = 0; i < times.size(); ++i) offsets.push_back(times[i] - half * double(i));
  const double origin = Median({offsets.begin(), offsets.begin() + std::ptrdiff_t(first)});
  offsets.erase(offsets.begin(), offsets.begin() + std::ptrdiff_t(first));
  for (double& offset : offsets) offset -= origin;
  return offsets;
}

// The wall clock jumps an hour ahead under the program (libfaketime, which rereads its file at
// every call; the monotonic clock stays the system's): the run goes on on its grid. A timer on
// the wall clock would fire early (a half cut short, presses in a burst: events before their
// grid points, or one too many, which moves every later one a half early), wait an hour (one
// too few) or move the grid. A loaded machine only makes an event late, and the next one keeps
// its point.
TEST_F(KeyhammerX11, AJumpOfTheWallClockMovesNoRunsRhythm) {
  ASSERT_TRUE(fs::exists(kFakeTime)) << "faketime is not installed";
  const fs::path offset = dir_ / "faketime";
  std::ofstream(offset) << "+0\n";
  writeConf("[Main]\nPnchT=200\n");
  Keyhammer app(dir_, {},
                {{"LD_PRELOAD", kFakeTime},
                 {"FAKETIME_TIMESTAMP_FILE", offset.string()},
                 {"FAKETIME_NO_CACHE", "1"},
                 {"FAKETIME_DONT_FAKE_MONOTONIC", "1"}});
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return DownTimes(Keycode(13)).size() >= 3; }, 3000));
  std::ofstream(offset) << "+3600\n";
  const std::size_t before = DownTimes(Keycode(13)).size();
  ASSERT_TRUE(WaitFor([&] { return DownTimes(Keycode(13)).size() >= before + 5; }, 3000))
      << "the run stopped pressing";
  // What the stop cuts short is no part of the grid.
  const double stopped = XKeyRecorder::Now();
  PressCheckKey(app);
  std::vector<double> times;
  for (const auto& event : Before(stopped, g_recorder->eventsOf({Keycode(13)}))) {
    times.push_back(event.serverMs);
  }
  // Downs and ups alternate from a down: the jump came after the first 2 * before events.
  const std::vector<double> offsets = OffsetsFromTheGrid(times, 100.0, 2 * before);
  for (std::size_t i = 0; i < offsets.size(); ++i) {
    EXPECT_GE(offsets[i], -15.0) << "event " << i << " after the jump came early";
    EXPECT_LT(offsets[i], 100.0) << "event " << i << " after the jump is a half behind";
  }
  EXPECT_NEAR(Median(offsets), 0.0, 10.0) << "the grid moved";
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
}

}  // namespace
