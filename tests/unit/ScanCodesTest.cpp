// Key events that carry the key's scan code and extended flag.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RunsHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

TEST(ScanCodes, EveryKeyEventCarriesTheScanCodeAndTheExtendedFlagWhereTheKeyHasIt) {
  struct Case {
    int punchKey;
    std::string scan;
  };
  const Case cases[] = {
      {13, "0x1C"},       // Enter: the main one, not the keypad's
      {38, "0x48 ext"},   // Up arrow, not the keypad's 8
      {111, "0x35 ext"},  // the keypad's Divide
      {163, "0x00 ext"},  // right Ctrl, unknown to this layout
      {65, "0x1E"},
  };
  for (const Case& c : cases) {
    RunsHarness h;
    h.setConf("[Main]\nPncCode=" + std::to_string(c.punchKey) +
              "\nPCtrl=1\n[Options]\nScanCodes=1\n");
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(1000);
    h.pressCheckKey(100);  // stopped at 1040
    const std::string down = std::to_string(c.punchKey) + " down " + c.scan;
    const std::string up = std::to_string(c.punchKey) + " up " + c.scan;
    EXPECT_EQ(h.keyboard.events, (Events{{80, "beep"},
                                         {480, down},
                                         {480, "17 down 0x1D"},
                                         {880, up},
                                         {880, "17 up 0x1D"},
                                         {1040, up},
                                         {1040, "17 up 0x1D"},
                                         {1040, "beep"}}))
        << c.punchKey;
  }
}

}  // namespace
