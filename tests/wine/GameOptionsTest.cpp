// The options for games: mouse buttons for keys, the length of a press, a run of N presses.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"

namespace {

// Clicks go where the pointer is: out of every window's way here.
void PointerOutOfTheWay() {
  SetCursorPos(1000, 750);
  Sleep(50);
}

// Stopped while the button is up: no button-up follows, which a game or a drag under the
// pointer would take as a release of a press it never saw.
TEST_F(KeyhammerWine, AStopInTheReleasedHalfSendsNoButtonUp) {
  writeConf("[Main]\nPncCode=1\nPnchT=2000\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PointerOutOfTheWay();
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({VK_LBUTTON}).size() == 2; }, 4000))
      << "no click";
  PressCheckKey(*app);  // within the released half of a second
  Sleep(300);
  const auto clicks = g_recorder->eventsOf({VK_LBUTTON});
  ASSERT_EQ(clicks.size(), 2u) << Describe(clicks);
  EXPECT_FALSE(clicks[0].up);
  EXPECT_TRUE(clicks[1].up);
  EXPECT_FALSE(KeyDown(VK_LBUTTON));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
