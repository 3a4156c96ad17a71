// Control from the command line: `Keyhammer.exe --toggle` and its kin reach the program that
// runs with the same settings, as a stream deck or a launcher runs them.
#include "WineDriver.h"
#include "control/CommandLine.h"

namespace {

// The user's settings folder is the Linux program's: the Windows program refuses it, and the
// program is left as it was.
TEST_F(KeyhammerWine, TheUserConfigOfLinuxIsRefused) {
  auto app = start();
  ASSERT_TRUE(app->window());
  EXPECT_EQ(RunKeyhammer(g_executable, dir_, L"--user-config --toggle").status,
            static_cast<DWORD>(kUsageExitCode));
  EXPECT_EQ(app->caption(), L"Keyhammer [休止中]");
  EXPECT_TRUE(app->closeAndWait());
}

// A menu runs a message loop of its own: requests are answered while it is open, as a user
// opening the window's menu from the keyboard would never notice.
TEST_F(KeyhammerWine, RequestsAreAnsweredWhileTheSystemMenuIsOpen) {
  // F12: a key a menu takes no notice of (Enter would choose its item).
  writeConf("[Main]\nPncCode=123\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  const auto menuOpen = [] {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  };
  for (int attempt = 0; attempt < 3 && !menuOpen(); ++attempt) {
    SetForegroundWindow(app->window());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == app->window(); }, 2000));
    PressKey(VK_MENU, false);
    TapKey(VK_SPACE);
    PressKey(VK_MENU, true);
    WaitFor(menuOpen, 1000);
  }
  ASSERT_TRUE(menuOpen()) << "the system menu did not open";
  const Ran status = RunKeyhammer(g_executable, dir_, L"--status");
  EXPECT_EQ(status.status, 0u) << status.err;
  EXPECT_EQ(status.out, "paused\n");
  const Ran start = RunKeyhammer(g_executable, dir_, L"--start");
  EXPECT_EQ(start.status, 0u) << start.err;
  EXPECT_TRUE(WaitFor([] { return !g_recorder->eventsOf({VK_F12}).empty(); }, 3000))
      << "the run did not start";
  EXPECT_TRUE(menuOpen()) << "the menu closed meanwhile";
  TapKey(VK_ESCAPE);
  TapKey(VK_ESCAPE);
  ASSERT_TRUE(WaitFor([&] { return !menuOpen(); }, 2000));
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  const Ran stop = RunKeyhammer(g_executable, dir_, L"--stop");
  EXPECT_EQ(stop.status, 0u) << stop.err;
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_F12); }, 1000));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
