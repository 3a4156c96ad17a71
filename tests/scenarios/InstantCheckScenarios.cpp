// The check key seen from the system's key events: a press counts however short it is.
#include <cstdio>

#include "Scenario.h"

namespace {

class InstantCheckScenario : public Scenario {
 protected:
  void ShortPress(int vk) {
    d.press(vk, false);
    d.sleep(5);
    d.press(vk, true);
  }
};

TEST_F(InstantCheckScenario, InstantCheckTakesFiveMsPressesAtOnce) {
  d.writeConf("[Main]\nScanT=2000\nPnchT=200\n[Options]\nInstantCheck=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  for (const char* caption : {"Keyhammer [連打中]", "Keyhammer [休止中]"}) {
    const double pressed = d.now();
    ShortPress(kPrintScreen);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == caption; }, 1000)) << caption;
    std::printf("%s: instant check: %s %.1f ms after a 5 ms press\n", d.name().c_str(), caption,
                d.now() - pressed);
    d.sleep(300);
  }
  EXPECT_FALSE(d.isDown(kEnter));
}

// With hold, the run ends with the release itself, not at a poll up to a scan interval later.
TEST_F(InstantCheckScenario, InstantCheckEndsAHoldAtTheRelease) {
  d.writeConf("[Main]\nScanT=2000\nPnchT=100\n[Options]\nInstantCheck=1\nHold=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  d.press(kPrintScreen, false);
  if (!WaitFor([&] { return app->caption() == "Keyhammer [連打中]"; }, 1000)) {
    // Not left held for the tests after this one; what Enter did tells a run that never started
    // from one that stopped at once.
    d.press(kPrintScreen, true);
    FAIL() << "no run; Enter events: " << recorded({kEnter}).size();
  }
  d.sleep(520);
  const double released = d.now();
  d.press(kPrintScreen, true);
  ASSERT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 1000));
  std::printf("%s: instant check, hold: stopped %.1f ms after the release\n", d.name().c_str(),
              d.now() - released);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kEnter); }, 1000));
  d.sleep(300);
  // On the system's own clock: after the check key's release, no press; the stop's key-up at
  // once.
  const auto release = recorded({kPrintScreen});
  const auto enter = recorded({kEnter});
  ASSERT_FALSE(release.empty());
  ASSERT_FALSE(enter.empty());
  ASSERT_TRUE(release.back().up);
  for (const RecordedKey& event : enter) {
    if (event.stampMs > release.back().stampMs) {
      EXPECT_TRUE(event.up) << "a press after it";
    }
  }
  EXPECT_LE(enter.back().stampMs - release.back().stampMs, 200.0);
}

// A binding runs at 1 ms halves, so the program's loop is busy with its timers all the time:
// short presses of the window's check key still each switch the window's run.
TEST_F(InstantCheckScenario, ShortPressesAreSeenWhileAFastRunKeepsTheLoopBusy) {
  d.writeConf(
      "[Main]\nScanT=2000\nPnchT=200\nPncCode=145\n[Options]\nInstantCheck=1\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=2\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  ShortPress(kF1);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 100; }, 3000))
      << "the fast binding is not on: " << DownsOf(kA) << " presses";
  for (int i = 0; i < 10; ++i) {
    const char* caption = i % 2 ? "Keyhammer [休止中]" : "Keyhammer [連打中]";
    ShortPress(kPrintScreen);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == caption; }, 2000))
        << "press " << i << " not seen";
    d.sleep(100);
  }
  ShortPress(kF1);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kA); }, 2000));
}

}  // namespace
