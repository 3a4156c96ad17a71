// The check key seen from raw input the moment it moves, not polled.
#include <cstdio>

#include "WineDriver.h"

namespace {

// A press far shorter than the scan interval (2 s here), injected as another program would.
void ShortPress(BYTE vk) {
  keybd_event(vk, 0, 0, 0);
  Sleep(5);
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

TEST_F(KeyhammerWine, InstantCheckTakesFiveMsPressesAtOnce) {
  writeConf("[Main]\nScanT=2000\nPnchT=200\n[Options]\nInstantCheck=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  for (const wchar_t* caption : {L"Keyhammer [連打中]", L"Keyhammer [休止中]"}) {
    const double pressed = KeyRecorder::Now();
    ShortPress(VK_SNAPSHOT);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == caption; }, 1000));
    std::printf("instant check: switched %.1f ms after a 5 ms press\n",
                KeyRecorder::Now() - pressed);
    Sleep(300);
  }
  EXPECT_FALSE(KeyDown(VK_RETURN));
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, InstantCheckEndsAHoldAtTheRelease) {
  writeConf("[Main]\nScanT=2000\nPnchT=100\n[Options]\nInstantCheck=1\nHold=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  keybd_event(VK_SNAPSHOT, 0, 0, 0);
  if (!WaitFor([&] { return app->caption() == L"Keyhammer [連打中]"; }, 1000)) {
    // Not left held for the tests after this one; what Enter did tells a run that never started
    // from one that stopped at once.
    keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
    FAIL() << "no run; Enter events: " << g_recorder->eventsOf({VK_RETURN}).size();
  }
  Sleep(520);
  keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
  ASSERT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 1000));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 1000));
  Sleep(300);
  // After the check key's release, no press; the stop's key-up comes at once.
  const auto release = g_recorder->eventsOf({VK_SNAPSHOT});
  const auto enter = g_recorder->eventsOf({VK_RETURN});
  ASSERT_FALSE(release.empty());
  ASSERT_FALSE(enter.empty());
  ASSERT_TRUE(release.back().up);
  for (const auto& event : enter) {
    if (event.ms > release.back().ms) {
      EXPECT_TRUE(event.up) << "a press after it";
    }
  }
  const double after = enter.back().ms - release.back().ms;
  EXPECT_LE(after, 200.0);
  std::printf("instant check, hold: the stop's key-up %.1f ms after the release\n", after);
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
