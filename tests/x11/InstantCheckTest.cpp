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
