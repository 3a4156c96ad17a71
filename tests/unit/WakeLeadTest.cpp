#include <gtest/gtest.h>

#include "ports/WakeLead.h"

namespace {

TEST(WakeLeadTest, AnExactTimerNeedsNoLead) {
  WakeLead lead;
  for (int i = 0; i < 40; ++i) lead.woke(i % 2 == 0 ? 0 : -30);
  EXPECT_EQ(lead.micros(), 0);
}

TEST(WakeLeadTest, CoversTheLatestOfTheRecentSignals) {
  WakeLead lead;
  for (const std::int64_t late : {100, 1300, 40, 900, 1100}) lead.woke(late);
  EXPECT_EQ(lead.micros(), 1300);
}

// A signal held up by a busy machine widens the lead for the next few wakes only, and a long
// one never beyond the cap.
TEST(WakeLeadTest, AHeldUpSignalIsForgottenAndCapped) {
  WakeLead lead;
  lead.woke(30'000);
  EXPECT_EQ(lead.micros(), WakeLead::kCapMicros);
  for (std::size_t i = 1; i < WakeLead::kRemembered; ++i) lead.woke(200);
  EXPECT_EQ(lead.micros(), WakeLead::kCapMicros);
  lead.woke(200);
  EXPECT_EQ(lead.micros(), 200);
}

}  // namespace
