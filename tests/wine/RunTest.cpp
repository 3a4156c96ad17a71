// A run as the check key switches it on and off.
#include <algorithm>
#include <cstdio>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"

namespace {

// A run of 1 ms halves sends its key events faster than a low-level hook (the recorder's)
// lets them through, so its own key events keep the window's queue from ever running dry: the
// scan of the check key must still come, or the run could not be stopped.
TEST_F(KeyhammerWine, TheCheckKeyStopsARunOfOneMillisecondHalves) {
  writeConf("[Main]\nPncCode=65\nPnchT=2\nScanT=80\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({'A'}).size() >= 200; }));
  PressCheckKey(*app);
  EXPECT_TRUE(StatusBecomes(*app, L"休止中"));
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({'A'}).back().up; }));
  const std::size_t afterStop = g_recorder->eventsOf({'A'}).size();
  Sleep(300);
  EXPECT_EQ(g_recorder->eventsOf({'A'}).size(), afterStop);
  EXPECT_FALSE(KeyDown('A'));
}

}  // namespace
