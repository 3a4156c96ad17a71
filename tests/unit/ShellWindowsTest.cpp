/*
 * Checks the rules that tell a desktop's own windows from those of applications: by class and
 * program name on Windows, by window type and window state on X11. The functions take plain
 * strings or a small struct of facts, so no real window or desktop is needed. The tests share no
 * state, and each loop prints its input on failure, which is how the failing row is found.
 */
#include <gtest/gtest.h>

#include "desktop/ShellWindows.h"

namespace {

TEST(ShellWindows, WindowsClasses) {
  using enum WindowsClassVerdict;
  // Whole names are matched, not prefixes: Shell_TrayWnd is Shell, but Shell_TrayWnd2 is
  // Application, and so is an empty class.
  const std::pair<const char*, WindowsClassVerdict> cases[] = {
      {"Shell_TrayWnd", Shell},
      {"shell_traywnd", Shell},  // classes compare without regard to case
      {"Shell_SecondaryTrayWnd", Shell},
      {"MultitaskingViewFrame", Shell},
      {"ForegroundStaging", Shell},
      {"XamlExplorerHostIslandWindow", Shell},
      {"Progman", Shell},
      {"WorkerW", Shell},
      {"Windows.UI.Core.CoreWindow", AskProgram},
      {"ApplicationFrameWindow", Application},  // a Store application's frame
      {"UnityWndClass", Application},
      {"Shell_TrayWnd2", Application},
      {"", Application},
  };
  for (const auto& [windowClass, verdict] : cases) {
    EXPECT_EQ(WindowsClassVerdictOf(windowClass), verdict) << windowClass;
  }
}

TEST(ShellWindows, WindowsShellPrograms) {
  for (const char* name : {"StartMenuExperienceHost.exe", "searchhost.exe", "SearchApp.exe",
                           "SearchUI.exe", "ShellExperienceHost.exe"}) {
    EXPECT_TRUE(IsWindowsShellProgram(name)) << name;
  }
  // The extension is part of the name: SearchHost without .exe does not match.
  for (const char* name : {"explorer2.exe", "Game.exe", "SearchHost", ""}) {
    EXPECT_FALSE(IsWindowsShellProgram(name)) << name;
  }
}

TEST(ShellWindows, X11WindowTypes) {
  for (const char* type : {"_NET_WM_WINDOW_TYPE_DOCK", "_NET_WM_WINDOW_TYPE_DESKTOP",
                           "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_TOOLTIP",
                           "_NET_WM_WINDOW_TYPE_MENU", "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
                           "_NET_WM_WINDOW_TYPE_POPUP_MENU"}) {
    EXPECT_TRUE(IsX11ShellWindowType(type)) << type;
  }
  // Unlike the Windows names, these compare with regard to case, so the lower-case dock type is
  // refused.
  for (const char* type : {"_NET_WM_WINDOW_TYPE_NORMAL", "_NET_WM_WINDOW_TYPE_DIALOG",
                           "_NET_WM_WINDOW_TYPE_UTILITY", "_net_wm_window_type_dock", ""}) {
    EXPECT_FALSE(IsX11ShellWindowType(type)) << type;
  }
}

TEST(ShellWindows, X11ApplicationWindowIsOneAUserCanSeeAndUse) {
  struct Case {
    X11KeyboardWindowFacts facts;
    bool application;
  };
  // managed counts only while a manager runs: with none, an unmanaged visible window is accepted.
  // An invisible window or a shell type is refused even when managed.
  const Case cases[] = {
      {{.managerRunning = false, .managed = false, .visible = true}, true},
      {{.managerRunning = true, .managed = true, .visible = true}, true},
      // The manager's own focus window while nothing is active.
      {{.managerRunning = true, .managed = false, .visible = true}, false},
      // Unmapped, or an InputOnly window.
      {{.managerRunning = false, .managed = false, .visible = false}, false},
      {{.managerRunning = true, .managed = true, .visible = false}, false},
      {{.managerRunning = true, .managed = true, .visible = true, .shellType = true}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsX11ApplicationWindow(c.facts), c.application)
        << c.facts.managerRunning << c.facts.managed << c.facts.visible << c.facts.shellType;
  }
}

}  // namespace
