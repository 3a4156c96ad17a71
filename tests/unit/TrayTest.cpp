#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fakes/WindowHarness.h"
#include "ui/KeyhammerPicture.h"
#include "ui/TrayMenu.h"
#include "ui/TrayPicture.h"

namespace {

using Events = std::vector<SystemEvent>;

constexpr std::uint32_t kLit = 0x0A246A;  // the fake indicator's lit colour
constexpr std::uint32_t kTransparent = 0;

std::uint32_t PixelAt(const IconPicture& picture, int x, int y) {
  return picture.pixels[static_cast<std::size_t>(y) * picture.size + x];
}

struct PictureCase {
  RunState state;
  std::uint32_t face;     // the key's face, in the middle
  std::uint32_t bar;      // the indicator's bar on the face's left
  std::uint32_t strokes;  // on the middle stroke above the key; 0 where none is drawn
};

class TrayPictureTest : public ::testing::TestWithParam<PictureCase> {};

// Each state is told apart by its face, its bar and its strokes, as the window's indicator is
// lit or not, at every size.
TEST_P(TrayPictureTest, EachStateHasItsOwnColours) {
  const PictureCase& c = GetParam();
  for (const int size : kTrayIconSizes) {
    const IconPicture picture = DrawTrayPicture(c.state, size, kLit);
    ASSERT_EQ(picture.size, size);
    ASSERT_EQ(picture.pixels.size(), static_cast<std::size_t>(size * size));
    const auto at = [&](int x, int y) { return PixelAt(picture, x * size / 64, y * size / 64); };
    EXPECT_EQ(at(kFaceCentre[0], kFaceCentre[1]), c.face) << size;
    EXPECT_EQ(at(kBarCentre[0], kBarCentre[1]), c.bar) << size;
    // The corners around the key are see-through.
    EXPECT_EQ(PixelAt(picture, 0, 0), kTransparent) << size;
    EXPECT_EQ(PixelAt(picture, size - 1, size - 1), kTransparent) << size;
  }
  const IconPicture large = DrawTrayPicture(c.state, 64, kLit);
  EXPECT_EQ(PixelAt(large, 36, 8), c.strokes);
}

INSTANTIATE_TEST_SUITE_P(
    States, TrayPictureTest,
    ::testing::Values(PictureCase{RunState::Paused, 0xFFFFFFFF, 0xFF707070, kTransparent},
                      // 0x0A246A at 5/8: 0x061642.
                      PictureCase{RunState::Running, 0xFF0A246A, 0xFF061642, 0xFFC00000},
                      PictureCase{RunState::Waiting, 0xFFFFFFFF, 0xFF0A246A, 0xFF0A246A}));

// The program's own picture: the design's colours, and the key's outline around its face.
TEST(KeyhammerPicture, TheDesignsColoursInTheirPlaces) {
  const IconPicture picture = DrawKeyhammer(64);
  EXPECT_EQ(PixelAt(picture, kFaceCentre[0], kFaceCentre[1]), 0xFFFFFFFFu);
  EXPECT_EQ(PixelAt(picture, kBarCentre[0], kBarCentre[1]), 0xFF0A246Au);
  EXPECT_EQ(PixelAt(picture, 36, 8), 0xFFC00000u);
  EXPECT_EQ(PixelAt(picture, 32, 14), 0xFF404040u) << "the key's outline";
  EXPECT_EQ(PixelAt(picture, 32, 17), 0xFFD4D0C8u) << "the key cap";
  // An edge between the key and the see-through around it is part covered.
  const std::uint32_t edge = PixelAt(DrawKeyhammer(16), 1, 8);
  EXPECT_GT(edge >> 24, 0u);
  EXPECT_LT(edge >> 24, 0xFFu);
}

TEST(TrayPicture, EverySizeIsDrawnAndTheStatesDifferAtEach) {
  const std::vector<IconPicture> paused = TrayPictures(RunState::Paused, kLit);
  const std::vector<IconPicture> running = TrayPictures(RunState::Running, kLit);
  const std::vector<IconPicture> waiting = TrayPictures(RunState::Waiting, kLit);
  ASSERT_EQ(paused.size(), std::size(kTrayIconSizes));
  for (std::size_t i = 0; i < paused.size(); ++i) {
    const int size = kTrayIconSizes[i];
    EXPECT_EQ(paused[i].size, size);
    EXPECT_EQ(paused[i].pixels.size(), static_cast<std::size_t>(size * size));
    EXPECT_NE(paused[i], running[i]) << size;
    EXPECT_NE(paused[i], waiting[i]) << size;
    EXPECT_NE(running[i], waiting[i]) << size;
  }
  // Only the colour's own bits count: the picture stays opaque whatever the high byte says.
  EXPECT_EQ(DrawTrayPicture(RunState::Running, 16, 0xFF000000 | kLit),
            DrawTrayPicture(RunState::Running, 16, kLit));
}

// A host asks for the size of its own places: the nearest picture at least as large is scaled to
// it, so the parts keep their places.
TEST(TrayPicture, APlaceOfAnySizeGetsTheNearestLargerPicture) {
  const std::vector<IconPicture> pictures = TrayPictures(RunState::Waiting, kLit);
  EXPECT_EQ(PictureOfSize(pictures, 16), DrawTrayPicture(RunState::Waiting, 16, kLit));
  EXPECT_EQ(PictureOfSize(pictures, 64), DrawTrayPicture(RunState::Waiting, 64, kLit));
  const IconPicture eighteen = PictureOfSize(pictures, 18);  // from 20
  ASSERT_EQ(eighteen.size, 18);
  ASSERT_EQ(eighteen.pixels.size(), 18u * 18u);
  EXPECT_EQ(PixelAt(eighteen, 0, 0), kTransparent);
  EXPECT_EQ(PixelAt(eighteen, 9, 9), 0xFFFFFFFF);
  EXPECT_EQ(PixelAt(eighteen, 5, 9), 0xFF000000 | kLit);
  const IconPicture large = PictureOfSize(pictures, 128);  // from 64, doubled
  ASSERT_EQ(large.size, 128);
  EXPECT_EQ(PixelAt(large, 64, 64), 0xFFFFFFFF);
  EXPECT_EQ(PixelAt(large, 40, 68), 0xFF000000 | kLit);
  EXPECT_EQ(PictureOfSize({}, 16), IconPicture{});
}

// A line as a test writes it: what it does is checked on its own.
TrayMenuItem WithoutCommand(TrayMenuItem item) {
  item.entry.command = 0;
  return item;
}

// The icon's menu: the texts per state and language, and what may be chosen.
// A binding's name is whatever bytes the file holds; the tip is UTF-8 throughout, as D-Bus takes
// it.
TEST(TrayTip, TheCaptionTheProfileAndTheBindingsAsValidText) {
  EXPECT_EQ(TrayTip("Keyhammer [連打中]", "Game", {"Attack", "Sk\xFFill"}),
            "Keyhammer [連打中]\nGame\n+ Attack\n+ Sk\uFFFDill");
}

TEST(TrayMenu, TheToggleFollowsTheStateAndIsOffWhileEditing) {
  const std::vector<OptionMenuItem> options = OptionMenuItems({}, false, {});
  const std::vector<TrayMenuItem> paused =
      TrayMenuItems(RunState::Paused, false, options, Language::Japanese);
  ASSERT_EQ(paused.size(), options.size() + 5);
  EXPECT_EQ(WithoutCommand(paused[0]),
            (TrayMenuItem{TrayCommand::Toggle, Option::End, {"連打開始"}}));
  EXPECT_EQ(paused[1].command, TrayCommand::Separator);
  EXPECT_EQ(WithoutCommand(paused[2]), (TrayMenuItem{TrayCommand::Option,
                                                     Option::ScanCodes,
                                                     {"スキャンコードも送る", true, false, true}}));
  EXPECT_EQ(paused[paused.size() - 3].command, TrayCommand::Separator);
  EXPECT_EQ(paused[paused.size() - 2].entry.text, "ウィンドウを表示");
  EXPECT_EQ(WithoutCommand(paused.back()),
            (TrayMenuItem{TrayCommand::Exit, Option::End, {"終了"}}));

  EXPECT_EQ(TrayMenuItems(RunState::Waiting, false, options, Language::Japanese)[0].entry.text,
            "連打停止");
  EXPECT_FALSE(TrayMenuItems(RunState::Paused, true, options, Language::Japanese)[0].entry.enabled);
  const std::vector<TrayMenuItem> english =
      TrayMenuItems(RunState::Running, false, options, Language::English);
  EXPECT_EQ(english[0].entry.text, "Stop");
  EXPECT_EQ(english[english.size() - 2].entry.text, "Show window");
  EXPECT_EQ(english.back().entry.text, "Exit");
}

class TrayWindow : public ::testing::Test {
 protected:
  void create(const std::string& options) {
    h.setConf("[Main]\nChkCode=44\nPncCode=13\nPnchT=800\n[Options]\n" + options);
    h.create();
  }
  RunState shownState() const {
    EXPECT_TRUE(h.tray.shown);
    for (RunState state : {RunState::Paused, RunState::Running, RunState::Waiting}) {
      if (h.tray.shown && h.tray.shown->pictures == TrayPictures(state, kLit)) return state;
    }
    ADD_FAILURE() << "no state's picture";
    return RunState::Paused;
  }
  std::size_t indexOf(TrayCommand command, Option option = Option::End) const {
    const std::vector<TrayMenuItem> items = h.window.TrayMenu();
    for (std::size_t i = 0; i < items.size(); ++i) {
      if (items[i].command == command && items[i].option == option) return i;
    }
    ADD_FAILURE() << "not in the menu";
    return items.size();
  }
  int commandOf(TrayCommand command, Option option = Option::End) {
    const std::vector<TrayMenuItem> items = h.window.TrayMenu();
    return items[indexOf(command, option)].entry.command;
  }
  void choose(TrayCommand command, Option option = Option::End) {
    const int chosen = commandOf(command, option);
    h.run([&] { h.window.mnuTrayChoose(chosen); });
  }
  WindowHarness h;
};

TEST_F(TrayWindow, OffNothingIsShownAndNothingWritten) {
  create("");
  h.pressCheckKey(100);
  h.clock.advanceTo(1000);
  h.closeQuery();
  EXPECT_FALSE(h.tray.shown);
  EXPECT_EQ(h.tray.shows, 0);
  EXPECT_EQ(h.conf().find("Tray"), std::string::npos);
}

// Windows drops every key a program sends to the window of one that runs as administrator, and
// tells nobody: while a run is on and such a window is in front, the status and the tip say so.
TEST_F(TrayWindow, AWindowThatDropsTheKeysIsToldWhileARunIsOn) {
  create("Tray=1\n");
  h.frontWindow.above = {2};
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(1000);
  EXPECT_EQ(h.pnlAct.caption(), "休止中") << "paused, no key is sent anywhere";
  h.pressCheckKey(100);
  h.clock.advanceBy(300);
  const std::string dropped = "管理者として実行中のウィンドウには送れません";
  EXPECT_EQ(h.pnlAct.caption(), dropped);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]\n" + dropped);
  h.frontWindow.inFront = 1;
  h.clock.advanceBy(300);
  EXPECT_EQ(h.pnlAct.caption(), "連打中");
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]");
  h.frontWindow.inFront = 2;
  h.clock.advanceBy(300);
  h.pressCheckKey(100);
  EXPECT_EQ(h.pnlAct.caption(), "休止中");
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [休止中]");
}

TEST_F(TrayWindow, TheIconFollowsTheRunWithTheCaptionAsItsTip) {
  create("Tray=1\n");
  EXPECT_EQ(shownState(), RunState::Paused);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [休止中]");
  h.pressCheckKey(100);  // started at 80
  EXPECT_EQ(shownState(), RunState::Running);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]");
  const int shows = h.tray.shows;
  h.clock.advanceTo(3000);  // presses and releases: the icon stays as it is
  EXPECT_EQ(h.tray.shows, shows);
  h.pressCheckKey(100);
  EXPECT_EQ(shownState(), RunState::Paused);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [休止中]");
  // A close ends the run: the icon shows it until it goes with the program (a log-off that
  // another program refuses leaves the window, and its icon, as they were).
  h.pressCheckKey(100);
  h.closeQuery();
  EXPECT_EQ(shownState(), RunState::Paused);
}

TEST_F(TrayWindow, AWaitingRunAndTheProfileInForceShow) {
  h.frontWindow.identities[1] = {"game.exe", {"game"}, "Game One"};
  create("Tray=1\nProfiles=1\n[Profile1]\nName=Game A\nExe=game.exe\nPncCode=65\n");
  h.frontWindow.inFront = FrontWindow::NoWindow;
  h.pressCheckKey(100);
  EXPECT_EQ(shownState(), RunState::Waiting);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]");
  h.frontWindow.inFront = 1;
  h.clock.advanceTo(500);
  EXPECT_EQ(shownState(), RunState::Running);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]\nGame A");
}

TEST_F(TrayWindow, TheMenuOptionShowsAndHidesTheIconAtOnceEvenDuringARun) {
  create("");
  h.pressCheckKey(100);
  h.run([&] { h.window.mnuOptionClick(Option::Tray); });
  EXPECT_EQ(shownState(), RunState::Running);
  EXPECT_NE(h.conf().find("[Options]\nTray=1\n"), std::string::npos);
  h.run([&] { h.window.mnuOptionClick(Option::Tray); });
  EXPECT_FALSE(h.tray.shown);
  EXPECT_NE(h.conf().find("[Options]\nTray=0\n"), std::string::npos);
}

// A Wayland desktop whose keys go through XWayland: the window and the icon say so, in the
// language of the moment, whatever the run does.
TEST_F(TrayWindow, WhereKeysReachXProgramsOnlyTheTipSaysSo) {
  h.session.setKeysReach(KeysReach::XProgramsOnly);
  create("Tray=1\n");
  const std::string japanese = "キーはX11のプログラムにだけ届きます (README: Wayland)";
  EXPECT_EQ(h.window.InputNotice(), japanese);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [休止中]\n" + japanese);
  h.pressCheckKey(100);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]\n" + japanese);
  h.clock.advanceBy(300);
  h.pressCheckKey(100);
  h.run([&] { h.window.mnuOptionClick(Option::English); });
  EXPECT_EQ(h.tray.shown->tip,
            "Keyhammer [Paused]\nKeys reach X11 programs only (README: Wayland)");
}

TEST_F(TrayWindow, TheLanguageReachesTheTip) {
  create("Tray=1\n");
  h.run([&] { h.window.mnuOptionClick(Option::English); });
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [Paused]");
}

TEST_F(TrayWindow, TheMenuSwitchesTheRunAsTheCheckKeyDoes) {
  create("Tray=1\n");
  choose(TrayCommand::Toggle);
  EXPECT_EQ(shownState(), RunState::Running);
  EXPECT_EQ(h.window.TrayMenu()[0].entry.text, "連打停止");
  h.clock.advanceTo(500);
  choose(TrayCommand::Toggle);
  EXPECT_EQ(shownState(), RunState::Paused);
  EXPECT_EQ(h.keyboard.events,
            (Events{{0, "beep"}, {400, "13 down"}, {500, "13 up"}, {500, "beep"}}));
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());

  // While the settings are edited the check key is ignored, and so is the menu's switch.
  h.click();
  EXPECT_FALSE(h.window.TrayMenu()[0].entry.enabled);
  choose(TrayCommand::Toggle);
  EXPECT_EQ(shownState(), RunState::Paused);
}

// A line is told back by what it does, not where it stands: each line's command is its own,
// and the same whatever the state, so a choice made from a menu drawn before a change still
// does what its line said.
TEST(TrayMenu, EachLineCarriesItsOwnCommand) {
  const auto paused =
      TrayMenuItems(RunState::Paused, false, OptionMenuItems({}, false, {}), Language::Japanese);
  const auto running =
      TrayMenuItems(RunState::Running, false, OptionMenuItems({}, true, {}), Language::English);
  std::vector<int> commands;
  for (std::size_t i = 0; i < paused.size(); ++i) {
    const TrayMenuItem& item = paused[i];
    if (item.command == TrayCommand::Separator) {
      EXPECT_EQ(item.entry.command, 0);
      continue;
    }
    EXPECT_GT(item.entry.command, 0);
    EXPECT_EQ(std::count(commands.begin(), commands.end(), item.entry.command), 0);
    commands.push_back(item.entry.command);
    EXPECT_EQ(ItemOfCommand(paused, item.entry.command), &item);
    const TrayMenuItem* same = ItemOfCommand(running, item.entry.command);
    ASSERT_TRUE(same);
    EXPECT_EQ(same->command, item.command);
    EXPECT_EQ(same->option, item.option);
  }
  EXPECT_EQ(ItemOfCommand(paused, 0), nullptr);
}

TEST_F(TrayWindow, TheMenuReachesTheOptionsTheWindowAndTheExit) {
  create("Tray=1\n");
  choose(TrayCommand::Option, Option::TopMost);
  EXPECT_EQ(h.form.stayOnTop, std::vector<bool>{true});
  EXPECT_NE(h.conf().find("TopMost=1"), std::string::npos);
  // An option that shapes a run is greyed during one, and a stale choice of it does nothing.
  const std::size_t hold = indexOf(TrayCommand::Option, Option::Hold);
  const int holdCommand = commandOf(TrayCommand::Option, Option::Hold);
  choose(TrayCommand::Toggle);
  EXPECT_FALSE(h.window.TrayMenu()[hold].entry.enabled);
  h.run([&] { h.window.mnuTrayChoose(holdCommand); });
  EXPECT_EQ(h.conf().find("Hold="), std::string::npos);

  choose(TrayCommand::ShowWindow);
  EXPECT_EQ(h.form.broughtToFront, 1);
  h.run([&] { h.window.trayActivate(); });
  EXPECT_EQ(h.form.broughtToFront, 2);
  // A command no line has, or a separator's, does nothing.
  for (const int unknown : {0, -1, 100000}) h.run([&] { h.window.mnuTrayChoose(unknown); });
  EXPECT_EQ(h.form.closes, 0);
  choose(TrayCommand::Exit);
  EXPECT_EQ(h.form.closes, 1);
}

}  // namespace
