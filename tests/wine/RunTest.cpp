// A run as the check key switches it on and off.
#include <algorithm>
#include <cstdio>

#include "../RecordedPresses.h"
#include "WineDriver.h"

namespace {

TEST_F(KeyhammerWine, DefaultRunPressesEnterEvery400MsAndTheStopReleasesIt) {
  writeConf("[Main]\nPShift=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  const double pressed = KeyRecorder::Now();
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  EXPECT_EQ(app->text(layout::pnlAct.id), L"連打中");
  Sleep(2100);
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), L"Keyhammer [休止中]");
  EXPECT_EQ(app->text(layout::pnlAct.id), L"休止中");
  Sleep(300);

  const auto events = g_recorder->eventsOf({VK_RETURN, VK_SHIFT, VK_LSHIFT, VK_RSHIFT});
  ASSERT_GE(events.size(), 10u);
  // Enter goes down first, then Shift; Enter comes up first, then Shift.
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].vk, static_cast<DWORD>(VK_RETURN)) << i;
    EXPECT_NE(events[i + 1].vk, static_cast<DWORD>(VK_RETURN)) << i;
    EXPECT_EQ(events[i].up, events[i + 1].up) << i;
    EXPECT_EQ(events[i].up, (i / 2) % 2 == 1) << i;
    EXPECT_TRUE(events[i].injected);
  }
  // Nothing at the start: the first press comes a half-interval (400 ms) after the scan tick
  // that saw the key. How exactly the rhythm holds is measured by the bench; here each half,
  // up to the stop (which releases at once), is known for one of 400 ms, not of 200 or 800, on
  // however busy a machine.
  const double firstDown = events.front().ms - pressed;
  EXPECT_GE(firstDown, 400.0);
  EXPECT_LE(firstDown, 400.0 + 80.0 + 300.0);
  std::vector<double> enterTimes;
  for (const auto& event : events) {
    if (event.vk == VK_RETURN) enterTimes.push_back(event.ms);
  }
  const HalfRange halves = ExpectHalvesOf(enterTimes, 400.0, 100.0);
  std::printf("default run: first press %.1f ms after the check key, halves %.0f to %.0f ms\n",
              firstDown, halves.shortest, halves.longest);
  EXPECT_TRUE(events[events.size() - 2].up);
  EXPECT_TRUE(events.back().up);
  EXPECT_FALSE(KeyDown(VK_RETURN));
  EXPECT_FALSE(KeyDown(VK_SHIFT));
}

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
