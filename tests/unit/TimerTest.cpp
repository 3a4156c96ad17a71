/*
 * Checks when the simulated timer fires as the clock is advanced by hand, and what enabling it
 * twice, changing its interval or refusing to arm it does. The handler set in the fixture collects
 * the firing times that the tests compare.
 */
#include <gtest/gtest.h>

#include <vector>

#include "fakes/SimulatedClock.h"

namespace {

struct TimerFixture : ::testing::Test {
  SimulatedClock clock;
  FakeTimer timer{clock};
  std::vector<std::uint64_t> fired;
  void SetUp() override {
    timer.setOnTimer([this] { fired.push_back(clock.now()); });
  }
};

TEST_F(TimerFixture, FiresEveryIntervalWhileEnabled) {
  timer.setInterval(100);
  timer.setEnabled(true);
  clock.advanceTo(350);
  timer.setEnabled(false);
  clock.advanceTo(1000);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 200, 300}));
}

TEST_F(TimerFixture, IntervalZeroNeverFires) {
  timer.setInterval(0);
  timer.setEnabled(true);
  clock.advanceTo(10000);
  EXPECT_TRUE(fired.empty());
  EXPECT_TRUE(timer.enabled());
}

TEST_F(TimerFixture, EnablingAnEnabledTimerKeepsItsGrid) {
  timer.setInterval(100);
  timer.setEnabled(true);
  clock.advanceTo(150);
  // Enabling again at 150 must not restart the period, which would move the next firing from 200
  // to 250.
  timer.setEnabled(true);
  clock.advanceTo(200);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 200}));
}

TEST_F(TimerFixture, ChangingTheIntervalRearms) {
  timer.setInterval(100);
  timer.setEnabled(true);
  clock.advanceTo(150);
  // The new period counts from the change, not from the last firing at 100: 150 + 30 = 180.
  timer.setInterval(30);
  clock.advanceTo(240);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{100, 180, 210, 240}));
}

TEST_F(TimerFixture, RefusedTimerRaisesAndStillCountsAsEnabled) {
  timer.setInterval(100);
  timer.refuseArm = true;
  try {
    timer.setEnabled(true);
    FAIL() << "no error";
  } catch (const TimerUnavailableError& error) {
    EXPECT_STREQ(error.what(), "タイマーを取得できません");
  }
  // enabled() tells what was asked for, not whether the timer could be armed.
  EXPECT_TRUE(timer.enabled());
  clock.advanceTo(1000);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
