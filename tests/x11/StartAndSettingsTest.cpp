// The first start, and the settings file as the program finds and leaves it.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST_F(KeyhammerX11, FirstStartPausedAtTheCornerAndCloseWritesOnlyThePosition) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  const XRectangle geometry = app.geometry();
  EXPECT_EQ(geometry.x, 0);
  EXPECT_EQ(geometry.y, 0);
  EXPECT_EQ(geometry.width, layout::ClientWidth);
  EXPECT_EQ(geometry.height, layout::ClientHeight);
  EXPECT_FALSE(fs::exists(dir_ / "conf.ini")) << "reading must not create the file";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_EQ(ReadConf(dir_ / "conf.ini"),
            (std::map<std::string, std::string>{{"Top", "0"}, {"Left", "0"}}));
}

TEST_F(KeyhammerX11, UnwritableSettingsShowTheErrorBoxAndTheProgramCarriesOn) {
  // A folder where the file should be: no write can land.
  fs::create_directories(dir_ / "conf.ini" / "inside");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  app.click(layout::lblBtn);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  TapKey(13);
  ASSERT_TRUE(WaitFor([] { return !ErrorBox().has_value(); }, 3000));
  EXPECT_TRUE(fs::exists(dir_ / "conf.ini" / "inside"));

  // The close shows the same error, then goes ahead.
  app.requestClose();
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box at close";
  TapKey(13);
  EXPECT_TRUE(app.exited(5000));
}

// Dotfile managers keep settings as a link to a file of theirs: the link stays a link, and the
// file it leads to is written, keeping its mode.
TEST_F(KeyhammerX11, SettingsKeptBehindASymbolicLinkStayThere) {
  const fs::path kept = dir_ / "dotfiles" / "keyhammer.ini";
  fs::create_directories(kept.parent_path());
  std::ofstream(kept) << "[Main]\nPShift=1\n";
  fs::permissions(kept, fs::perms::owner_read | fs::perms::owner_write);
  fs::create_symlink("dotfiles/keyhammer.ini", dir_ / "conf.ini");
  {
    Keyhammer app(dir_);
    ASSERT_TRUE(app.started());
    app.requestClose();
    ASSERT_TRUE(app.exited(5000));
  }
  EXPECT_TRUE(fs::is_symlink(dir_ / "conf.ini"));
  EXPECT_EQ(ReadConf(kept),
            (std::map<std::string, std::string>{{"PShift", "1"}, {"Top", "0"}, {"Left", "0"}}));
  EXPECT_EQ(fs::status(kept).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
}

// The words of the Exec line of the program's desktop entry, the program's own path first.
std::vector<std::string> DesktopEntryCommand() {
  std::ifstream entry(KEYHAMMER_DESKTOP_ENTRY);
  std::string line;
  while (std::getline(entry, line) && !line.starts_with("Exec=")) {
  }
  std::istringstream words(line.substr(5));
  std::vector<std::string> command;
  for (std::string word; words >> word;) command.push_back(word);
  return command;
}

// Started as the applications menu starts it (from the home folder, say), the program keeps its
// settings in the user's configuration folder, not in a conf.ini that happens to lie there.
TEST_F(KeyhammerX11, StartedAsTheDesktopEntrySaysTheSettingsLiveInTheConfigFolder) {
  const std::vector<std::string> command = DesktopEntryCommand();
  ASSERT_FALSE(command.empty());
  // KWin matches a program to its entry by the program's full path.
  EXPECT_EQ(command.front(), "/usr/bin/keyhammer");
  const fs::path home = dir_ / "home", config = dir_ / "config";
  fs::create_directories(home);
  fs::create_directories(config);
  std::ofstream(home / "conf.ini") << "[Main]\nTop=77\n";
  {
    Keyhammer app(home, {command.begin() + 1, command.end()},
                  {{"XDG_CONFIG_HOME", config.string()}});
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.geometry().y, 0) << "read the conf.ini of the folder it was started in";
    app.requestClose();
    ASSERT_TRUE(app.exited(5000));
  }
  EXPECT_EQ(ReadConf(config / "keyhammer" / "conf.ini"),
            (std::map<std::string, std::string>{{"Top", "0"}, {"Left", "0"}}));
  EXPECT_EQ(fs::status(config / "keyhammer").permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(ReadConf(home / "conf.ini"), (std::map<std::string, std::string>{{"Top", "77"}}));
}

}  // namespace
