#include <gtest/gtest.h>

#include "ui/DoubleClick.h"

namespace {

struct Press {
  unsigned long atMs;
  int x, y;
  bool second;
};

TEST(DoubleClickTest, SecondPressOnlyCloseInTimeAndPlaceAndNeverThird) {
  DoubleClick rule(500);
  const Press presses[] = {
      {1000, 10, 10, false},  // first
      {1400, 13, 6, true},    // within 500 ms and 4 px
      {1600, 13, 6, false},   // a third press starts a new pair
      {2101, 13, 6, false},   // 501 ms later: too late
      {2300, 18, 6, false},   // 5 px away
      {2800, 18, 6, true},    // exactly 500 ms
  };
  for (const Press& press : presses) {
    EXPECT_EQ(rule.isSecondPress(press.atMs, press.x, press.y), press.second) << press.atMs;
  }
}

TEST(DoubleClickTest, TakesTheDesktopsTime) {
  DoubleClick rule;
  rule.setTime(200);
  EXPECT_FALSE(rule.isSecondPress(0, 0, 0));
  EXPECT_FALSE(rule.isSecondPress(300, 0, 0));
  EXPECT_TRUE(rule.isSecondPress(450, 0, 0));
}

}  // namespace
