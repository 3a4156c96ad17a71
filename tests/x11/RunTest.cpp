// A run as the check key switches it on and off.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include "../RecordedPresses.h"

#include <algorithm>
#include <cstdio>

namespace {

TEST_F(KeyhammerX11, DefaultRunPressesEnterEvery400MsAndTheStopReleasesIt) {
  writeConf("[Main]\nPShift=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const double pressed = NowMs();
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  SleepMs(2100);
  PressCheckKey(app);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  SleepMs(300);

  const unsigned enter = Keycode(13), shift = Keycode(16);
  const auto events = g_recorder->eventsOf({enter, shift});
  ASSERT_GE(events.size(), 10u);
  // Enter goes down first, then Shift; Enter comes up first, then Shift.
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].keycode, enter) << i;
    EXPECT_EQ(events[i + 1].keycode, shift) << i;
    EXPECT_EQ(events[i].up, events[i + 1].up) << i;
    EXPECT_EQ(events[i].up, (i / 2) % 2 == 1) << i;
  }
  // Nothing at the start: the first press comes a half-interval (400 ms) after the scan tick
  // that saw the key. How exactly the rhythm holds is measured by the bench; here each half
  // is known for a half of 400 ms, not of 200 or 800, on however busy a machine.
  const double firstDown = events.front().ms - pressed;
  EXPECT_GE(firstDown, 400.0);
  EXPECT_LE(firstDown, 400.0 + 80.0 + 300.0);
  std::vector<double> enterTimes;
  for (const auto& event : events) {
    if (event.keycode == enter) enterTimes.push_back(event.serverMs);
  }
  const HalfRange halves = ExpectHalvesOf(enterTimes, 400.0, 100.0);
  std::printf("default run: first press %.1f ms after the check key, halves %.0f to %.0f ms\n",
              firstDown, halves.shortest, halves.longest);
  EXPECT_TRUE(events.back().up);
  EXPECT_FALSE(KeyDown(13));
  EXPECT_FALSE(KeyDown(16));
}

}  // namespace
