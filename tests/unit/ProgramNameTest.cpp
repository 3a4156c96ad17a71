#include <gtest/gtest.h>

#include "desktop/ProgramName.h"

namespace {

TEST(ProgramName, TheFileTheProcessRunsOrForWineTheWindowsProgram) {
  struct Case {
    const char* exe;
    const char* firstArgument;
    const char* comm;
    const char* name;
  };
  const Case cases[] = {
      {"/usr/bin/supertuxkart", "supertuxkart", "supertuxkart", "supertuxkart"},
      {"/usr/games/game (deleted)", "game", "game", "game"},
      // Wine and Proton run their loader; the first argument is the Windows program's path.
      {"/usr/lib/wine/wine64-preloader", "C:\\Games\\Game\\game.exe", "game.exe", "game.exe"},
      {"/opt/proton/files/bin/wine64", "Z:\\home\\me\\Other.EXE", "Other.EXE", "Other.EXE"},
      {"/usr/bin/wine", "/home/me/tool.exe", "tool.exe", "tool.exe"},
      // No argument to read: the command name Wine gives the process.
      {"/usr/lib/wine/wine-preloader", "", "launcher.exe", "launcher.exe"},
      // Nothing readable but the command name (another user's process).
      {"", "", "steam", "steam"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(LinuxProgramName(c.exe, c.firstArgument, c.comm), c.name) << c.exe;
  }
}

TEST(ProgramName, FileNameOfEitherKindOfPath) {
  EXPECT_EQ(FileNameOf("C:\\Program Files\\Game\\game.exe"), "game.exe");
  EXPECT_EQ(FileNameOf("/usr/bin/game"), "game");
  EXPECT_EQ(FileNameOf("game.exe"), "game.exe");
  EXPECT_EQ(FileNameOf("C:\\dir\\"), "");
}

}  // namespace
