#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "desktop/DoubleClick.h"
#include "desktop/LabelClick.h"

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

TEST(DoubleClickTest, TheDesktopsTimeWhereItPublishesOneAboveZeroElseWindowsDefault) {
  EXPECT_EQ(DoubleClickTime(400), 400u);
  EXPECT_EQ(DoubleClickTime(std::nullopt), 500u);
  EXPECT_EQ(DoubleClickTime(0), 500u);
  EXPECT_EQ(DoubleClickTime(-1), 500u);
}

// Each step and whether it gave a click.
TEST(LabelClickTest, APressAndAReleaseOverTheLabelIsAClick) {
  struct Step {
    const char* what;
    bool click;
  };
  LabelClick clicks;
  const auto step = [&clicks](const char* what) {
    const std::string s = what;
    if (s == "press") clicks.press(false);
    if (s == "second press") clicks.press(true);
    if (s == "leave") clicks.leave();
    if (s == "release over") return clicks.release(true);
    if (s == "release away") return clicks.release(false);
    return false;
  };
  const Step steps[] = {
      {"press", false},        {"release over", true},   // a click
      {"release over", false},                           // no press before it
      {"press", false},        {"release away", false},  // let go elsewhere
      {"release over", false}, {"press", false},
      {"leave", false},        {"release over", false},  // the pointer left between
      {"press", false},        {"second press", false},
      {"release over", false},  // the second press of a double-click arms nothing
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    EXPECT_EQ(step(steps[i].what), steps[i].click) << i << ": " << steps[i].what;
  }
}

TEST(LabelClickTest, WithoutTheSystemsWordTheDoubleClickRuleTellsTheSecondPress) {
  LabelClick clicks;
  clicks.doubleClick.setTime(200);
  clicks.pressAt(1000, 5, 5);
  EXPECT_TRUE(clicks.release(true));
  clicks.pressAt(1150, 5, 5);  // the second of a double-click
  EXPECT_FALSE(clicks.release(true));
  clicks.pressAt(1500, 5, 5);
  EXPECT_TRUE(clicks.release(true));
}

}  // namespace
