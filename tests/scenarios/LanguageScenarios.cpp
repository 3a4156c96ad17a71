// The interface in English, as a user meets it.
#include "Scenario.h"

namespace {

TEST_F(Scenario, StartedInEnglishEveryTextIsEnglishAndARunSaysSo) {
  d.writeConf("[Options]\nEnglish=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  constexpr Language kEnglish = Language::English;
  EXPECT_EQ(app->caption(), "Keyhammer [Paused]");
  EXPECT_TRUE(WaitFor([&] { return app->shows(layout::pnlAct, kEnglish, "Paused"); }));
  EXPECT_TRUE(app->shows(layout::lblBtn, kEnglish, "Settings"));
  EXPECT_TRUE(app->shows(layout::Label1, kEnglish, "Hotkey"));
  EXPECT_TRUE(app->shows(layout::Label4, kEnglish, "Cycle (ms)"));
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [Running]");
  EXPECT_TRUE(WaitFor([&] { return app->shows(layout::pnlAct, kEnglish, "Running"); }));
  // The run presses Enter a punch interval after it started: the check key's release has been
  // seen long before, and the next press stops the run.
  EXPECT_TRUE(WaitFor([&] { return !recorded({kEnter}).empty(); }, 3000)) << "no press";
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [Paused]");
  EXPECT_TRUE(WaitFor([&] { return app->shows(layout::pnlAct, kEnglish, "Paused"); }));
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_NE(d.readConf().find("English=1\n"), std::string::npos);
}

// The menu item switches every text at once, and is written at once; off again, the window is
// the Japanese one it was.
TEST_F(Scenario, TheMenuItemSwitchesTheLanguageAtOnceAndIsWritten) {
  // The status (as soon as it is drawn), the button and a label, in one language.
  const auto expectTexts = [&](const ProgramUnderTest& app, Language language,
                               const std::string& status, const std::string& button,
                               const std::string& label) {
    EXPECT_TRUE(WaitFor([&] { return app.shows(layout::pnlAct, language, status); }));
    EXPECT_TRUE(app.shows(layout::lblBtn, language, button));
    EXPECT_TRUE(app.shows(layout::Label2, language, label));
  };
  auto app = start();
  ASSERT_TRUE(app->started());
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  app->chooseOption(Option::English);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [Paused]"; }));
  EXPECT_TRUE(WaitFor([&] { return d.readConf().find("English=1\n") != std::string::npos; }));
  expectTexts(*app, Language::English, "Paused", "Settings", "Fire key");
  app->chooseOption(Option::English);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }));
  EXPECT_TRUE(WaitFor([&] { return d.readConf().find("English=0\n") != std::string::npos; }));
  expectTexts(*app, Language::Japanese, "休止中", "設定", "連打キー");
  EXPECT_FALSE(app->errorBoxOpen());
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
}

// A write that cannot land (here a switch of the menu, written at once) is told in English, and
// so is the one at the close.
TEST_F(Scenario, AnErrorBoxSpeaksEnglish) {
  d.writeConf("[Options]\nEnglish=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  d.blockConf();
  app->chooseOption(Option::Quiet);
  ASSERT_TRUE(WaitFor([&] { return app->errorBoxOpen(); }, 3000)) << "no error box";
  EXPECT_TRUE(app->errorBoxSays("Cannot write to .\\conf.ini."));
  app->dismissErrorBox();
  ASSERT_TRUE(WaitFor([&] { return !app->errorBoxOpen(); }, 3000));
  app->requestClose();
  ASSERT_TRUE(WaitFor([&] { return app->errorBoxOpen(); }, 3000)) << "no error box at the close";
  EXPECT_TRUE(app->errorBoxSays("Cannot write to .\\conf.ini."));
  app->dismissErrorBox();
  EXPECT_TRUE(app->exited(10000));
}

}  // namespace
