// Per-program settings: the program in front when a run starts chooses its profile, and the
// dialog makes profiles from the windows of other programs.
#include <algorithm>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ui/ProfileDialogLayout.h"

namespace {

// The run's keys: A, B, C for the profiles, Scroll Lock (which types nothing) for [Main].
constexpr int kC = 67;
constexpr int kRunKeys[] = {kA, kB, kC, kScrollLock};
constexpr const char* kMain = "[Main]\nPncCode=145\nPnchT=600\n";

class Profiles : public Scenario {
 protected:
  // Two profiles of one program (the one that names a title too beats the other where both
  // match) and one of a window class.
  std::string profiles() const {
    const std::string gameA = d.programName("game_a");
    return "[Profile1]\nName=Game A\nExe=" + gameA + "\nPncCode=65\nPnchT=200\n" +
           "[Profile2]\nName=Boss\nExe=" + gameA + "\nTitle=Boss*\nPncCode=66\nPnchT=200\n" +
           "[Profile3]\nName=Game B\nClass=GameBClass\nPncCode=67\nPnchT=200\n";
  }

  // A run started with the window in front: the keys it pressed, the median cycle, and the
  // status it showed, where the driver can read it (the profile's name makes it wider than the
  // panel: what is drawn is cut short).
  struct Punched {
    std::vector<int> keys;
    double cycle = 0;
    std::optional<std::string> status;
  };
  Punched runIn(ProgramUnderTest& app, const OtherProgram& window) {
    Punched run;
    if (!window.bringToFront()) return run;
    const double since = d.now();
    PressCheckKey(app);
    WaitFor(
        [&] {
          run.status = app.status();
          return !run.status || *run.status != "休止中";
        },
        2000);
    d.sleep(1500);
    PressCheckKey(app);
    WaitFor(
        [&] {
          return std::none_of(std::begin(kRunKeys), std::end(kRunKeys),
                              [&](int key) { return d.isDown(key); });
        },
        1000);
    d.sleep(300);  // a scan tick sees the check key up before the next press counts
    for (int key : kRunKeys) {
      const std::vector<RecordedKey> events = recordedSince(since, {key});
      if (events.empty()) continue;
      run.keys.push_back(key);
      run.cycle = Median(PressesIn(events, &RecordedKey::stampMs).cycles);
    }
    return run;
  }
};

TEST_F(Profiles, EachProgramInFrontGetsItsProfilesKeyAndInterval) {
  d.writeConf(kMain + std::string("[Options]\nProfiles=1\n") + profiles());
  const auto field = d.startOther("a/game_a", "GameAClass", "Field");
  const auto boss = d.startOther("b/game_a", "GameAClass", "Boss Fight");
  const auto gameB = d.startOther("game_b", "GameBClass", "B");
  const auto notes = d.startOther("notes", "NotesClass", "notes");  // matches no profile
  ASSERT_TRUE(field->running() && boss->running() && gameB->running() && notes->running());
  auto app = start();
  ASSERT_TRUE(app->started());
  const struct {
    const char* name;
    Punched run;
    int key;
    const char* status;
    double cycle;
  } cases[] = {
      {"game_a, Field", runIn(*app, *field), kA, "連打中: Game A", 200},
      {"game_a, Boss Fight: two keys beat one", runIn(*app, *boss), kB, "連打中: Boss", 200},
      {"the class GameBClass", runIn(*app, *gameB), kC, "連打中: Game B", 200},
      {"no profile: [Main]", runIn(*app, *notes), kScrollLock, "連打中", 600},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.run.keys, std::vector<int>{c.key}) << c.name;
    if (c.run.status) {
      EXPECT_EQ(*c.run.status, c.status) << c.name;
    }
    EXPECT_NEAR(c.run.cycle, c.cycle, 60.0) << c.name;
    std::printf("%s: a median cycle of %.1f ms\n", c.name, c.run.cycle);
  }
}

TEST_F(Profiles, WithTheOptionOffTheProfilesChangeNothing) {
  d.writeConf(kMain + profiles());
  const auto field = d.startOther("game_a", "GameAClass", "Field");
  ASSERT_TRUE(field->running());
  auto app = start();
  ASSERT_TRUE(app->started());
  const Punched run = runIn(*app, *field);
  EXPECT_EQ(run.keys, std::vector<int>{kScrollLock});
  if (run.status) {
    EXPECT_EQ(*run.status, "連打中");
  }
}

// Added in the dialog from the window brought to the front, written at OK, and used at once.
TEST_F(Profiles, TheDialogAddsAProfileFromAWindowBroughtToTheFront) {
  d.writeConf(kMain + std::string("[Options]\nProfiles=1\n"));
  const auto game = d.startOther("game_c", "GameCClass", "Game C");
  ASSERT_TRUE(game->running());
  auto app = start();
  ASSERT_TRUE(app->started());
  constexpr Dialog kDialog = Dialog::Profiles;
  ASSERT_TRUE(app->openDialog(kDialog)) << "no dialog";
  app->clickInDialog(kDialog, profile_layout::btnAdd);
  EXPECT_TRUE(WaitFor([&] { return app->dialogShows(kDialog, profile_layout::txtExe, ""); }));
  app->clickInDialog(kDialog, profile_layout::btnFromWindow);
  ASSERT_TRUE(game->bringToFront());
  const std::string exe = d.programName("game_c");
  EXPECT_TRUE(WaitFor([&] { return app->dialogShows(kDialog, profile_layout::txtExe, exe); }))
      << "the window's names never came";
  EXPECT_TRUE(app->dialogShows(kDialog, profile_layout::txtClass, "GameCClass"));
  EXPECT_TRUE(app->dialogShows(kDialog, profile_layout::txtTitle, "Game C"));
  EXPECT_TRUE(app->dialogShows(kDialog, profile_layout::txtName, "game_c"));
  app->clickInDialog(kDialog, profile_layout::Ok);
  EXPECT_TRUE(WaitFor([&] { return !app->dialogOpen(kDialog); }, 2000));
  const std::string conf = d.readConf();
  EXPECT_NE(conf.find("[Profile1]\nName=game_c\nExe=" + exe +
                      "\nClass=GameCClass\nTitle=Game C\nPncCode=145\n"),
            std::string::npos)
      << conf;
  const Punched run = runIn(*app, *game);
  EXPECT_EQ(run.keys, std::vector<int>{kScrollLock});
  if (run.status) {
    EXPECT_EQ(*run.status, "連打中: game_c");
  }
}

}  // namespace
