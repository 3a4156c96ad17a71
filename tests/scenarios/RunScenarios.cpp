// A run as the check key switches it on and off.
#include <cstdio>

#include "Scenario.h"

namespace {

TEST_F(Scenario, DefaultRunPressesEnterEvery400MsAndTheStopReleasesIt) {
  d.writeConf("[Main]\nPShift=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  const double pressed = d.now();
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]");
  ExpectStatus(*app, "連打中");
  d.sleep(2100);
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  ExpectStatus(*app, "休止中");
  d.sleep(300);

  const auto events = recorded({kEnter, kShift});
  ASSERT_GE(events.size(), 10u);
  // Enter goes down first, then Shift; Enter comes up first, then Shift.
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].vk, kEnter) << i;
    EXPECT_EQ(events[i + 1].vk, kShift) << i;
    EXPECT_EQ(events[i].up, events[i + 1].up) << i;
    EXPECT_EQ(events[i].up, (i / 2) % 2 == 1) << i;
    EXPECT_NE(events[i].injected, false) << i;
  }
  // Nothing at the start: the first press comes a half-interval (400 ms) after the scan tick
  // that saw the key. How exactly the rhythm holds is measured by the bench; here each half,
  // up to the stop (which releases at once), is known for one of 400 ms, not of 200 or 800, on
  // however busy a machine.
  const double firstDown = events.front().ms - pressed;
  EXPECT_GE(firstDown, 400.0);
  EXPECT_LE(firstDown, 400.0 + 80.0 + 300.0);
  std::vector<double> enterTimes;
  for (const RecordedKey& event : events) {
    if (event.vk == kEnter) enterTimes.push_back(event.stampMs);
  }
  const HalfRange halves = ExpectHalvesOf(enterTimes, 400.0, 100.0);
  std::printf("default run: first press %.1f ms after the check key, halves %.0f to %.0f ms\n",
              firstDown, halves.shortest, halves.longest);
  EXPECT_TRUE(events.back().up);
  EXPECT_FALSE(d.isDown(kEnter));
  EXPECT_FALSE(d.isDown(kShift));
}

}  // namespace
