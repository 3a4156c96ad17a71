#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "fakes/WindowHarness.h"
#include "settings/Options.h"
#include "ui/OptionMenu.h"

// Found by GoogleTest beside the type, to print a menu item by its text.
void PrintTo(const OptionMenuItem& item, std::ostream* out) {
  *out << item.text << (item.checked ? " ticked" : "") << (item.enabled ? "" : " greyed");
}

namespace {

TEST(Options, EachIsOnExactlyWhenItsValueReadsAsOne) {
  struct Case {
    const char* value;
    bool on;
  };
  const Case cases[] = {{"1", true},   {"01", true}, {"$1", true},  {"0", false}, {"2", false},
                        {"-1", false}, {"", false},  {"on", false}, {"1x", false}};
  const std::pair<const char*, bool Options::*> keys[] = {
      {"ScanCodes", &Options::scanCodes},       {"Hold", &Options::hold},
      {"TopMost", &Options::topMost},           {"LockWindow", &Options::lockWindow},
      {"MouseButtons", &Options::mouseButtons}, {"InstantCheck", &Options::instantCheck}};
  for (const Case& c : cases) {
    for (const auto& [key, flag] : keys) {
      MemoryProfileFile profile;
      profile.files[".\\conf.ini"] = std::string("[options]\n") + key + "=" + c.value + "\n";
      ConfIni ini(profile);
      Options expected;
      expected.*flag = c.on;
      EXPECT_EQ(ReadOptions(ini), expected) << key << "=" << c.value;
    }
  }
}

TEST(Options, NumbersReadWithTheIntegerRuleAndNothingBelowZero) {
  const std::pair<const char*, std::uint32_t> cases[] = {
      {"30", 30},        {"$1E", 30}, {"0x10", 16}, {" 7", 7},
      {"-5", 0},         {"abc", 0},  {"", 0},      {"2147483647", 2147483647},
      {"7 ", 7},  // the profile calls take the spaces after a value away
      {"4294967296", 0},
  };
  for (const auto& [value, number] : cases) {
    MemoryProfileFile profile;
    profile.files[".\\conf.ini"] =
        std::string("[Options]\nPressTime=") + value + "\nCount=" + value + "\n";
    ConfIni ini(profile);
    const Options options = ReadOptions(ini);
    EXPECT_EQ(options.pressTime, number) << value;
    EXPECT_EQ(options.count, number) << value;
  }
}

TEST(Options, MissingFileReadsAllOffAndCreatesNothing) {
  MemoryProfileFile profile;
  ConfIni ini(profile);
  EXPECT_EQ(ReadOptions(ini), Options{});
  EXPECT_TRUE(profile.files.empty());
}

TEST(OptionMenu, GreysWhatCannotChangeNow) {
  Options options;
  options.hold = true;
  const std::vector<OptionMenuItem> paused = OptionMenuItems(options, false, {});
  EXPECT_EQ(paused, (std::vector<OptionMenuItem>{
                        {Option::ScanCodes, "スキャンコードも送る", false, true},
                        {Option::Hold, "押している間だけ連打", true, true},
                        {Option::TopMost, "常に手前に表示", false, true},
                        {Option::LockWindow, "開始時のウィンドウだけに連打", false, true},
                        {Option::MouseButtons, "マウスボタンも使う", false, true},
                        {Option::InstantCheck, "検出キーを即時に検出", false, true}}));
  const std::vector<OptionMenuItem> running = OptionMenuItems(options, true, {});
  for (const OptionMenuItem& item : running) {
    EXPECT_EQ(item.enabled, item.option == Option::TopMost) << item.text;
    EXPECT_EQ(item.checked, item.option == Option::Hold) << item.text;
  }
  // Where key events are physical keys', scan codes always go with them.
  const OptionMenuItem scan = OptionMenuItems(Options{}, false, {.physicalKeys = true}).front();
  EXPECT_TRUE(scan.checked);
  EXPECT_FALSE(scan.enabled);
  // Where the system tells of no key events, the check key is polled, whatever is set.
  Options instant;
  instant.instantCheck = true;
  const auto items = OptionMenuItems(instant, false, {.noKeyEvents = true});
  EXPECT_EQ(items[5], (OptionMenuItem{Option::InstantCheck, "検出キーを即時に検出", false, false}));
}

class OptionChoice : public ::testing::Test {
 protected:
  bool checked(Option option) const {
    for (const OptionMenuItem& item : h.window.OptionMenu()) {
      if (item.option == option) return item.checked;
    }
    return false;
  }
  void choose(Option option) {
    RunHandler([&] { h.window.mnuOptionClick(option); },
               [&](const std::string& text) { h.clock.errorBoxes.push_back(text); });
  }

  WindowHarness h;
};

TEST_F(OptionChoice, IsWrittenAtOnceInItsOwnSectionLeavingEveryOtherLine) {
  const std::string before = "; mine\n[Main]\nTop=5\nScanT=100\n\n[Other]\nx = 1\n";
  h.setConf(before);
  h.create();
  EXPECT_EQ(h.conf(), before);  // reading stores nothing
  choose(Option::LockWindow);
  EXPECT_TRUE(checked(Option::LockWindow));
  EXPECT_EQ(h.conf(), before + "[Options]\nLockWindow=1\n");
  choose(Option::Hold);
  choose(Option::LockWindow);
  EXPECT_EQ(h.conf(), before + "[Options]\nLockWindow=0\nHold=1\n");
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

TEST_F(OptionChoice, RefusedWriteShowsTheErrorAndTheChoiceStillHolds) {
  h.setConf("[Main]\nChkCode=13\n");
  h.create();
  h.profile.writesLeft = 0;
  choose(Option::Hold);
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{".\\conf.ini に書き込めません."}));
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=13\n");
  EXPECT_TRUE(checked(Option::Hold));
  EXPECT_TRUE(h.window.options().hold);
}

TEST_F(OptionChoice, StayOnTopIsAskedOfTheWindowAtCreationAndAtEachChange) {
  h.setConf("[Options]\nTopMost=1\n");
  h.create();
  EXPECT_EQ(h.form.stayOnTop, std::vector<bool>{true});
  choose(Option::TopMost);
  EXPECT_EQ(h.form.stayOnTop, (std::vector<bool>{true, false}));

  WindowHarness plain;
  plain.create();
  EXPECT_TRUE(plain.form.stayOnTop.empty());  // off, the window is left as it is
}

TEST_F(OptionChoice, WhatShapesARunCannotChangeDuringOne) {
  h.create();
  h.pressCheckKey(100);
  ASSERT_TRUE(h.tmrPuncher.enabled());
  for (Option option : {Option::ScanCodes, Option::Hold, Option::LockWindow}) choose(option);
  EXPECT_EQ(h.window.options(), Options{});
  EXPECT_EQ(h.conf(), "");
  choose(Option::TopMost);
  EXPECT_EQ(h.conf(), "[Options]\nTopMost=1\n");
}

}  // namespace
