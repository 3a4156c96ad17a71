#include <gtest/gtest.h>

#include "desktop/IntegrityLevels.h"

namespace {

// Windows' mandatory levels: low, medium (a user's programs), high (run as administrator).
constexpr std::uint32_t kLow = 0x1000, kMedium = 0x2000, kHigh = 0x3000;

TEST(IntegrityLevels, OnlyAHigherLevelDropsTheKeys) {
  EXPECT_TRUE(RunsAbove(kHigh, kMedium));
  EXPECT_FALSE(RunsAbove(kMedium, kMedium));
  EXPECT_FALSE(RunsAbove(kLow, kMedium));
  EXPECT_FALSE(RunsAbove(kHigh, kHigh)) << "an elevated Keyhammer reaches elevated games";
  EXPECT_FALSE(RunsAbove(std::nullopt, kMedium)) << "unread is not higher";
  EXPECT_FALSE(RunsAbove(kHigh, std::nullopt));
}

}  // namespace
