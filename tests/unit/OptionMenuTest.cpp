#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/OptionMenu.h"

// Found by GoogleTest beside the type, to print a menu item by its text.
void PrintTo(const OptionMenuItem& item, std::ostream* out) {
  *out << item.text << (item.checked ? " ticked" : "") << (item.enabled ? "" : " greyed");
}

namespace {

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
                        {Option::InstantCheck, "検出キーを即時に検出", false, true},
                        {Option::Profiles, "ゲームごとの設定を使う", false, true},
                        {Option::English, "English / 英語表示", false, true},
                        {Option::Tray, "通知領域にアイコンを表示", false, true},
                        {Option::Quiet, "音を鳴らさない", false, true},
                        {Option::Bindings, "複数の連打を使う", false, true}}));
  const std::vector<OptionMenuItem> running = OptionMenuItems(options, true, {});
  for (const OptionMenuItem& item : running) {
    EXPECT_EQ(item.enabled, item.option == Option::TopMost || item.option == Option::Tray ||
                                item.option == Option::Quiet)
        << item.text;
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
  // Where the system cannot tell which window is in front, nothing follows it.
  Options following;
  following.lockWindow = following.profiles = true;
  const auto blind = OptionMenuItems(following, false, {.noFrontWindow = true});
  for (const Option option : {Option::LockWindow, Option::Profiles}) {
    const OptionMenuItem& item = blind[static_cast<std::size_t>(option)];
    EXPECT_FALSE(item.checked || item.enabled) << item.text;
  }
}

// In English every item reads in English; the language's own item reads the same in both, for
// a reader of either to find.
TEST(OptionMenu, SpeaksTheInterfacesLanguage) {
  Options options;
  options.english = true;
  std::vector<std::string> texts;
  for (const OptionMenuItem& item : OptionMenuItems(options, false, {})) texts.push_back(item.text);
  EXPECT_EQ(texts,
            (std::vector<std::string>{
                "Send scan codes too", "Repeat only while the hotkey is held", "Always on top",
                "Only into the window it started in", "Use mouse buttons too",
                "Detect the hotkey at once", "Use per-game settings", "English / 英語表示",
                "Show an icon in the notification area", "No beeps", "Use several bindings"}));
  const auto english = [](const std::vector<OptionMenuItem>& items) {
    return items[static_cast<std::size_t>(Option::English)];
  };
  EXPECT_TRUE(english(OptionMenuItems(options, false, {})).checked);
  EXPECT_FALSE(english(OptionMenuItems(options, true, {})).enabled) << "greyed during a run";
}

// The window's menu, in both toolkits: every switch, then the three dialogs, each line carrying
// what it does; a run greys the first two.
TEST(OptionMenu, TheWindowsMenuIsTheSwitchesThenTheDialogs) {
  const std::vector<OptionMenuItem> options = OptionMenuItems({}, false, {});
  const std::vector<WindowMenuItem> paused = WindowMenuItems(options, true, Language::English);
  ASSERT_EQ(paused.size(), options.size() + 3);
  for (std::size_t i = 0; i < options.size(); ++i) {
    EXPECT_EQ(paused[i].command, WindowCommand::Option);
    EXPECT_EQ(paused[i].option, options[i].option);
    EXPECT_TRUE(paused[i].checkable);
  }
  EXPECT_EQ(paused[options.size()], (WindowMenuItem{WindowCommand::Details, Option::End,
                                                    "Rapid-fire details...", false, false, true}));
  EXPECT_EQ(paused[options.size() + 1],
            (WindowMenuItem{WindowCommand::Profiles, Option::End, "Per-game settings...", false,
                            false, true}));
  EXPECT_EQ(paused.back(), (WindowMenuItem{WindowCommand::Bindings, Option::End, "Bindings...",
                                           false, false, true}));
  const std::vector<WindowMenuItem> running = WindowMenuItems(options, false, Language::Japanese);
  EXPECT_FALSE(running[options.size() + 1].enabled);
  EXPECT_EQ(running[options.size() + 1].text, "ゲームごとの設定...");
  EXPECT_TRUE(running.back().enabled) << "a run keeps its settings to its end";
}

}  // namespace
