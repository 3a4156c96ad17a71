#include "desktop/ShellWindows.h"

#include <algorithm>

#include "text/AsciiCase.h"

namespace {

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::string_view (&names)[N]) {
  return std::any_of(std::begin(names), std::end(names), [name](std::string_view candidate) {
    return EqualIgnoringAsciiCase(name, candidate);
  });
}

// Window class names compare without regard to case, as the system compares them.
constexpr std::string_view kShellClasses[] = {
    "Shell_TrayWnd",                        // the task bar
    "Shell_SecondaryTrayWnd",               // the task bar of another monitor
    "NotifyIconOverflowWindow",             // the tray's overflow (Windows 10)
    "TopLevelWindowForOverflowXamlIsland",  // the tray's overflow (Windows 11)
    "MultitaskingViewFrame",                // Alt+Tab, Task View (Windows 10)
    "XamlExplorerHostIslandWindow",         // Alt+Tab, Task View (Windows 11)
    "ForegroundStaging",                    // the switch between two windows
    "TaskSwitcherWnd",                      // Alt+Tab (Windows 7)
    "TaskSwitcherOverlayWnd",               // Alt+Tab (Windows 7)
    "Progman",                              // the desktop
    "WorkerW",                              // the desktop
    "DV2ControlHost",                       // the Start menu (Windows 7)
};

// Store applications show their windows in this class too.
constexpr std::string_view kSharedClasses[] = {"Windows.UI.Core.CoreWindow"};

constexpr std::string_view kShellPrograms[] = {
    "StartMenuExperienceHost.exe", "SearchHost.exe", "SearchApp.exe", "SearchUI.exe",
    "ShellExperienceHost.exe",
};

constexpr std::string_view kShellWindowTypes[] = {
    "_NET_WM_WINDOW_TYPE_DOCK",         "_NET_WM_WINDOW_TYPE_DESKTOP",
    "_NET_WM_WINDOW_TYPE_NOTIFICATION", "_NET_WM_WINDOW_TYPE_TOOLTIP",
    "_NET_WM_WINDOW_TYPE_MENU",         "_NET_WM_WINDOW_TYPE_DROPDOWN_MENU",
    "_NET_WM_WINDOW_TYPE_POPUP_MENU",
};

}  // namespace

WindowsClassVerdict WindowsClassVerdictOf(std::string_view windowClass) {
  if (IsOneOf(windowClass, kShellClasses)) return WindowsClassVerdict::Shell;
  if (IsOneOf(windowClass, kSharedClasses)) return WindowsClassVerdict::AskProgram;
  return WindowsClassVerdict::Application;
}

bool IsWindowsShellProgram(std::string_view executableName) {
  return IsOneOf(executableName, kShellPrograms);
}

bool IsX11ShellWindowType(std::string_view windowType) {
  return std::find(std::begin(kShellWindowTypes), std::end(kShellWindowTypes), windowType) !=
         std::end(kShellWindowTypes);
}

bool IsX11ApplicationWindow(const X11KeyboardWindowFacts& facts) {
  return facts.visible && !facts.shellType && (facts.managed || !facts.managerRunning);
}
