// Per-program settings: the program in front when a run starts chooses its profile, and the
// dialog makes profiles from the windows of other programs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "OtherPrograms.h"
#include "WineDriver.h"

namespace {

// The run's keys: A, B, C for the profiles, Scroll Lock (which types nothing, and which the key
// list names) for [Main].
constexpr int kMainKey = VK_SCROLL;
constexpr int kRunKeys[] = {'A', 'B', 'C', kMainKey};

constexpr const char* kProfiles =
    "[Profile1]\nName=Game A\nExe=game_a.exe\nPncCode=65\nPnchT=200\n"
    "[Profile2]\nName=Boss\nExe=game_a.exe\nTitle=Boss*\nPncCode=66\nPnchT=200\n"
    "[Profile3]\nName=Game B\nClass=GameBClass\nPncCode=67\nPnchT=200\n";

class ProfilesWine : public KeyhammerWine {
 protected:
  // A run started with the window in front: the key it presses, the median cycle, the status.
  struct Punched {
    std::vector<int> keys;
    double cycle = 0;
    std::wstring status;
  };
  template <typename Window>
  Punched runIn(KeyhammerProcess& app, const Window& window) {
    Punched run;
    if (!window.bringToFront()) return run;
    g_recorder->clear();
    PressCheckKey(app);
    WaitFor([&] { return app.text(layout::pnlAct.id) != L"休止中"; }, 2000);
    run.status = app.text(layout::pnlAct.id);
    Sleep(1500);
    PressCheckKey(app);
    WaitFor(
        [] {
          return std::none_of(std::begin(kRunKeys), std::end(kRunKeys),
                              [](int key) { return KeyDown(key); });
        },
        1000);
    Sleep(300);  // a scan tick sees the check key up before the next press counts
    for (int key : kRunKeys) {
      const auto events = g_recorder->eventsOf({static_cast<DWORD>(key)});
      if (events.empty()) continue;
      run.keys.push_back(key);
      run.cycle = Median(PressesIn(events).cycles);
    }
    return run;
  }
};

TEST_F(ProfilesWine, EachProgramInFrontGetsItsProfilesKeyAndInterval) {
  writeConf(std::string("[Main]\nPncCode=145\nPnchT=600\n[Options]\nProfiles=1\n") + kProfiles);
  ProgramWindow field(dir_ / "a" / "game_a.exe", L"GameAClass", L"Field");
  ProgramWindow boss(dir_ / "b" / "game_a.exe", L"GameAClass", L"Boss Fight");
  ProgramWindow gameB(dir_ / "game_b.exe", L"GameBClass", L"B");
  OtherWindow notes(L"notes");  // the driver's: matches no profile
  ASSERT_TRUE(field.handle() && boss.handle() && gameB.handle())
      << "a program did not start: " << field.whyNot() << "; " << boss.whyNot() << "; "
      << gameB.whyNot();
  auto app = start();
  ASSERT_TRUE(app->window());
  const struct {
    const char* name;
    Punched run;
    int key;
    const wchar_t* status;
    double cycle;
  } cases[] = {
      {"game_a.exe, Field", runIn(*app, field), 'A', L"連打中: Game A", 200},
      {"game_a.exe, Boss Fight: two keys beat one", runIn(*app, boss), 'B', L"連打中: Boss", 200},
      {"the class GameBClass", runIn(*app, gameB), 'C', L"連打中: Game B", 200},
      {"no profile: [Main]", runIn(*app, notes), kMainKey, L"連打中", 600},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.run.keys, std::vector<int>{c.key}) << c.name;
    EXPECT_EQ(c.run.status, c.status) << c.name;
    EXPECT_NEAR(c.run.cycle, c.cycle, 60.0) << c.name;
    std::printf("%s: a median cycle of %.1f ms\n", c.name, c.run.cycle);
  }
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(ProfilesWine, WithTheOptionOffTheProfilesChangeNothing) {
  writeConf(std::string("[Main]\nPncCode=145\nPnchT=600\n") + kProfiles);
  ProgramWindow field(dir_ / "game_a.exe", L"GameAClass", L"Field");
  auto app = start();
  ASSERT_TRUE(app->window());
  const Punched run = runIn(*app, field);
  EXPECT_EQ(run.keys, std::vector<int>{kMainKey});
  EXPECT_EQ(run.status, L"連打中");
  EXPECT_TRUE(app->closeAndWait());
}

// Added in the dialog from the window brought to the front, written at OK, and used at once.
TEST_F(ProfilesWine, TheDialogAddsAProfileFromAWindowBroughtToTheFront) {
  writeConf("[Main]\nPncCode=145\nPnchT=600\n[Options]\nProfiles=1\n");
  ProgramWindow game(dir_ / "game_c.exe", L"GameCClass", L"Game C");
  ASSERT_TRUE(game.handle());
  auto app = start();
  ASSERT_TRUE(app->window());
  ChooseFromSystemMenu(*app, kProfilesItem);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindowW(L"KeyhammerProfiles", nullptr)); }, 2000))
      << "no dialog";
  EXPECT_EQ(KeyhammerProcess::TextOf(dialog), L"ゲームごとの設定");
  ClickControl(dialog, 302);  // 追加
  ClickControl(dialog, 318);  // 前面のウィンドウから
  const auto field = [&](int id) { return KeyhammerProcess::TextOf(GetDlgItem(dialog, id)); };
  EXPECT_EQ(field(319), L"ゲームのウィンドウを前面に出してください");
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(WaitFor([&] { return field(313) == L"game_c.exe"; }, 2000));
  EXPECT_EQ(field(315), L"GameCClass");
  EXPECT_EQ(field(317), L"Game C");
  EXPECT_EQ(field(311), L"game_c");
  ClickControl(dialog, IDOK);
  EXPECT_TRUE(WaitFor([] { return !FindWindowW(L"KeyhammerProfiles", nullptr); }, 2000));
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("Name"), "game_c");
  EXPECT_EQ(conf.at("Exe"), "game_c.exe");
  EXPECT_EQ(conf.at("Class"), "GameCClass");
  EXPECT_EQ(conf.at("Title"), "Game C");
  EXPECT_EQ(conf.at("PncCode"), "145");
  const Punched run = runIn(*app, game);
  EXPECT_EQ(run.status, L"連打中: game_c");
  EXPECT_EQ(run.keys, std::vector<int>{kMainKey});
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
