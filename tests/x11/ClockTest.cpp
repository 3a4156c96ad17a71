// The program's rhythm and the system's wall clock: an NTP step or a resume moves the wall
// clock, never a run's rhythm.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <fstream>

#include "../RecordedPresses.h"

namespace {

constexpr const char* kFakeTime = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The wall clock jumps an hour ahead under the program (libfaketime, which rereads its file at
// every call; the monotonic clock stays the system's): the run goes on at its rhythm, no half
// cut short, none pressed twice at once.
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
  PressCheckKey(app);
  std::vector<double> times;
  for (const auto& event : g_recorder->eventsOf({Keycode(13)})) times.push_back(event.serverMs);
  ExpectHalvesOf(times, 100.0, 40.0);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
}

}  // namespace
