// Mouse buttons where keys stand: the punch key clicked, the check key read as a button.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RunsHarness.h"
#include "fakes/WindowHarness.h"
#include "keys/MouseButtons.h"

namespace {

using Events = std::vector<SystemEvent>;

TEST(MouseButtons, APunchButtonIsClickedWithTheModifiersAsAKeyWouldBe) {
  struct Case {
    const char* conf;
    std::vector<std::string> press;
  };
  const Case cases[] = {
      {"[Main]\nPncCode=1\nPShift=1\n[Options]\nMouseButtons=1\n", {"button 1 down", "16 down"}},
      {"[Main]\nPncCode=6\n[Options]\nMouseButtons=1\n", {"button 6 down"}},
      // Off, a stored code 1 is sent as the key event it is.
      {"[Main]\nPncCode=1\n", {"1 down"}},
  };
  for (const Case& c : cases) {
    RunsHarness h;
    h.setConf(c.conf);
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(500);
    std::vector<std::string> press;
    for (const SystemEvent& event : h.keyboard.events) {
      if (event.at == 480) press.push_back(event.what);
    }
    EXPECT_EQ(press, c.press) << c.conf;
    h.pressCheckKey(100);
    EXPECT_FALSE(h.keyboard.anyInjectedKeyDown()) << c.conf;
  }
}

// A stop sends every modifier's key-up whether held or not, but a button-up only for a button
// the run holds: one it does not hold is a release the game never saw pressed.
TEST(MouseButtons, AStopLetsGoOfTheButtonOnlyWhenTheRunHoldsIt) {
  struct Case {
    std::uint64_t pressAt;  // the check key pressed again here, seen at the next scan tick
    std::vector<std::string> atStop;
  };
  const Case cases[] = {
      {560, {"button 1 up", "16 up"}},  // seen at 640, in the held half (480 to 880)
      {900, {"16 up"}},                 // seen at 960, in the released half
  };
  for (const Case& c : cases) {
    RunsHarness h;
    h.setConf("[Main]\nPncCode=1\nPShift=1\n[Options]\nMouseButtons=1\n");
    h.create();
    h.pressCheckKey(100);
    h.clock.advanceTo(c.pressAt);
    h.keyboard.events.clear();
    h.pressCheckKey(100);
    std::vector<std::string> atStop;
    for (const SystemEvent& event : h.keyboard.events) {
      if (event.what != "beep") atStop.push_back(event.what);
    }
    EXPECT_EQ(atStop, c.atStop) << c.pressAt;
    EXPECT_FALSE(h.running());
  }
}

TEST(MouseButtons, AButtonAsTheCheckKeyStartsAndStopsARun) {
  for (const bool on : {true, false}) {
    RunsHarness h;
    h.setConf(std::string("[Main]\nChkCode=5\n[Options]\nMouseButtons=") + (on ? "1" : "0") + "\n");
    h.create();
    h.keyboard.userButtons.insert(5);
    h.clock.advanceTo(100);
    h.keyboard.userButtons.clear();
    EXPECT_EQ(h.running(), on);
  }
}

TEST(MouseButtons, TheListsOfferTheButtonsAfterTheKeysAndTheNamesFollowTheOption) {
  WindowHarness h;
  h.setConf("[Main]\nChkCode=5\nPncCode=1\n");
  h.create();
  EXPECT_EQ(h.cmbPuncher.items.size(), 100u);
  EXPECT_EQ(h.cmbPuncher.text(), "Unknown");
  h.run([&] { h.window.mnuOptionClick(Option::MouseButtons); });
  for (const FakeComboBox* box : {&h.cmbCheckKey, &h.cmbPuncher}) {
    ASSERT_EQ(box->items.size(), 105u);
    EXPECT_EQ(box->items[99], "+ (Num)");
    EXPECT_EQ(
        (std::vector<std::string>(box->items.begin() + 100, box->items.end())),
        (std::vector<std::string>{"左ボタン", "右ボタン", "中ボタン", "X1ボタン", "X2ボタン"}));
  }
  EXPECT_EQ(h.cmbCheckKey.text(), "X1ボタン");
  EXPECT_EQ(h.cmbPuncher.text(), "左ボタン");
  h.click();
  h.cmbPuncher.setText("中ボタン");
  h.click();
  EXPECT_NE(h.conf().find("PncCode=4\n"), std::string::npos);
  EXPECT_NE(h.conf().find("MouseButtons=1\n"), std::string::npos);
}

// The buttons' names follow the language at once: in the lists and in the boxes.
TEST(MouseButtons, TheButtonsNamesFollowTheLanguage) {
  WindowHarness h;
  h.setConf("[Main]\nChkCode=5\nPncCode=4\n[Options]\nMouseButtons=1\n");
  h.create();
  h.run([&] { h.window.mnuOptionClick(Option::English); });
  for (const FakeComboBox* box : {&h.cmbCheckKey, &h.cmbPuncher}) {
    ASSERT_EQ(box->items.size(), 105u);
    EXPECT_EQ((std::vector<std::string>(box->items.begin() + 100, box->items.end())),
              (std::vector<std::string>{"Left button", "Right button", "Middle button", "X1 button",
                                        "X2 button"}));
  }
  EXPECT_EQ(h.cmbCheckKey.text(), "X1 button");
  EXPECT_EQ(h.cmbPuncher.text(), "Middle button");
  // A Japanese name typed before the switch is still the button it names.
  h.click();
  h.cmbPuncher.setText("右ボタン");
  h.run([&] { h.window.mnuOptionClick(Option::English); });
  EXPECT_EQ(h.cmbPuncher.text(), "右ボタン") << "a box being edited keeps what was typed";
  h.click();
  EXPECT_NE(h.conf().find("PncCode=2\n"), std::string::npos);
}

TEST(MouseButtons, NamesAndCodes) {
  EXPECT_EQ(KeyCodeToName(2, true, Language::Japanese), "右ボタン");
  EXPECT_EQ(KeyCodeToName(2, true, Language::English), "Right button");
  EXPECT_EQ(KeyCodeToName(2, false, Language::English), "Unknown");
  EXPECT_EQ(KeyCodeToName(13, true, Language::English), "Enter");
  EXPECT_EQ(KeyNameToCode("x2ボタン", true), 6);  // ASCII letters without regard to case
  EXPECT_EQ(KeyNameToCode("X2ボタン", false), UnknownKeyCode);
  EXPECT_EQ(KeyNameToCode("enter", true), 13);
  // A name typed in either language is read, whatever the window speaks now.
  EXPECT_EQ(KeyNameToCode("middle BUTTON", true), 4);
  EXPECT_EQ(KeyNameToCode("Middle button", false), UnknownKeyCode);
  for (int code : {1, 2, 4, 5, 6}) EXPECT_TRUE(IsMouseButton(code)) << code;
  for (int code : {0, 3, 7, 13, 257}) EXPECT_FALSE(IsMouseButton(code)) << code;
}

}  // namespace
