// Per-program settings of a game in a sandbox, which only a Linux desktop has.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include "DrawnText.h"

#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "ui/ProfileDialogLayout.h"

namespace {

// The run's keys: A for the profile, D for [Main].
constexpr int kRunKeys[] = {'A', 'D'};

// A run started with the window in front: the keys it pressed, and the median cycle.
struct Punched {
  std::vector<int> keys;
  double cycle = 0;
};

template <typename Window>
Punched RunIn(KeyhammerProcess& app, const Window& window) {
  window.focus();
  g_recorder->clear();
  PressCheckKey(app);
  SleepMs(1500);
  PressCheckKey(app);
  WaitFor(
      [] {
        return std::none_of(std::begin(kRunKeys), std::end(kRunKeys),
                            [](int key) { return KeyDown(key); });
      },
      1000);
  SleepMs(300);  // a scan tick sees the check key up before the next press counts
  Punched run;
  for (int key : kRunKeys) {
    const auto events = g_recorder->eventsOf({Keycode(key)});
    if (events.empty()) continue;
    run.keys.push_back(key);
    run.cycle = Median(PressesIn(events, &XKeyRecorder::Event::serverMs).cycles);
  }
  return run;
}

// Whether a text field shows text: dark pixels inside its frame, as the user sees them.
bool ShowsText(Window window, const layout::Control& control) {
  return InkIn(window, InsideFrame(control.box)).pixels > 10;
}

// A profile added in the dialog from the window brought to the front, and written at OK.
void AddProfileFrom(KeyhammerProcess& app, const ProgramWindow& game) {
  // Past the switches (the greyed first one aside) and the details item.
  ChooseOption(app, MenuOpener::RightClick, kProfilesItemDowns);
  std::optional<Window> dialog;
  ASSERT_TRUE(WaitFor(
      [&] {
        return (dialog =
                    FindWindow([](const std::string& name) { return name == "ゲームごとの設定"; }))
            .has_value();
      },
      2000))
      << "no dialog";
  ClickIn(*dialog, profile_layout::btnAdd);
  EXPECT_FALSE(ShowsText(*dialog, profile_layout::txtExe));
  ClickIn(*dialog, profile_layout::btnFromWindow);
  game.focus();
  EXPECT_TRUE(WaitFor([&] { return ShowsText(*dialog, profile_layout::txtExe); }, 2000))
      << "the window's names never came";
  ClickIn(*dialog, profile_layout::Ok);
  EXPECT_TRUE(WaitFor(
      [] {
        return !FindWindow([](const std::string& name) { return name == "ゲームごとの設定"; });
      },
      2000));
}

// A game in a sandbox (a PID namespace of its own) names itself by its number there, another
// process here (the host's first one): the program is the one that holds the window's
// connection, in the dialog and for the run.
TEST_F(KeyhammerX11, ASandboxedGameIsKnownByItsOwnProgram) {
  writeConf("[Main]\nPncCode=68\nPnchT=600\n[Options]\nProfiles=1\n");
  ProgramWindow game(dir_ / "sandboxed_game", "Sandboxed", "In a sandbox", true);
  ASSERT_TRUE(game.running());
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  AddProfileFrom(app, game);
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("Exe"), "sandboxed_game");
  EXPECT_EQ(conf.at("Name"), "sandboxed_game");
  writeConf(
      "[Main]\nPncCode=68\nPnchT=600\n[Options]\nProfiles=1\n"
      "[Profile1]\nName=S\nExe=sandboxed_game\nPncCode=65\nPnchT=200\n");
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  Keyhammer again(dir_);
  ASSERT_TRUE(again.started());
  EXPECT_EQ(RunIn(again, game).keys, std::vector<int>{'A'});
}

}  // namespace
