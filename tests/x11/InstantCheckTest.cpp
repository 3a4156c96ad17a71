// The check key seen from the server's key events the moment it moves, not polled.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <X11/extensions/XTest.h>

#include <cstdio>

namespace {

// A press far shorter than the scan interval (2 s here), as XTest sends it.
void ShortPress(int virtualKey) {
  PressKey(virtualKey, false);
  SleepMs(5);
  PressKey(virtualKey, true);
}

TEST_F(KeyhammerX11, InstantCheckTakesFiveMsPressesAtOnce) {
  writeConf("[Main]\nScanT=2000\nPnchT=200\n[Options]\nInstantCheck=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  for (const char* caption : {"Keyhammer [連打中]", "Keyhammer [休止中]"}) {
    const double pressed = NowMs();
    ShortPress(44);
    EXPECT_TRUE(WaitFor([&] { return app.caption() == caption; }, 1000)) << caption;
    std::printf("instant check: %s %.1f ms after a 5 ms press\n", caption, NowMs() - pressed);
    SleepMs(300);
  }
  EXPECT_FALSE(KeyDown(13));
}

// With hold, the run ends with the release itself, not at a poll up to a scan interval later.
TEST_F(KeyhammerX11, InstantCheckEndsAHoldAtTheRelease) {
  writeConf("[Main]\nScanT=2000\nPnchT=100\n[Options]\nInstantCheck=1\nHold=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressKey(44, false);
  ASSERT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 1000));
  SleepMs(520);
  const double released = NowMs();
  PressKey(44, true);
  ASSERT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 1000));
  std::printf("instant check, hold: stopped %.1f ms after the release\n", NowMs() - released);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  SleepMs(300);
  // On the server's clock: after the check key's release, no press; at most the stop's key-up.
  const auto release = g_recorder->eventsOf({Keycode(44)});
  ASSERT_FALSE(release.empty());
  ASSERT_TRUE(release.back().up);
  for (const auto& event : g_recorder->eventsOf({Keycode(13)})) {
    if (event.serverMs > release.back().serverMs) {
      EXPECT_TRUE(event.up) << "a press after it";
    }
  }
}

// Paused and untouched, nothing wakes the program: no poll, no timer.
TEST_F(KeyhammerX11, InstantCheckPausedAndUntouchedTheProgramDoesNotWake) {
  writeConf("[Options]\nInstantCheck=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  SleepMs(500);
  const long before = app.voluntarySwitches();
  SleepMs(5000);
  const long wakeups = app.voluntarySwitches() - before;
  std::printf("instant check, paused: %ld wakeups in 5 s\n", wakeups);
  EXPECT_EQ(wakeups, 0);
  ShortPress(44);  // and still awake to the check key
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 1000));
  SleepMs(100);
  ShortPress(44);
}

TEST_F(KeyhammerX11, InstantCheckTakesAShortClickOfTheX2Button) {
  writeConf("[Main]\nChkCode=6\nScanT=2000\n[Options]\nInstantCheck=1\nMouseButtons=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressButton(g_display, 9, false);
  SleepMs(5);
  PressButton(g_display, 9, true);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 1000));
  SleepMs(100);
  PressButton(g_display, 9, false);
  SleepMs(5);
  PressButton(g_display, 9, true);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 1000));
}

}  // namespace
