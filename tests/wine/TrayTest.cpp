// The icon in the notification area. With no tray host on the display, Wine shows icons in its
// own stand-alone tray window, one child window per icon, and relays clicks on them to the
// program as the shell does.
#include "WineDriver.h"
#include "ui/KeyhammerPicture.h"
// After windows.h, which it needs.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

// The program's icon in Wine's tray window; none while it is not shown.
HWND TrayIconWindow() {
  const HWND tray = FindWindowW(L"__winex11_standalone_tray", nullptr);
  if (!tray || !IsWindowVisible(tray)) return nullptr;
  const HWND icon = FindWindowExW(tray, nullptr, L"__winex11_tray_icon", nullptr);
  return icon && IsWindowVisible(icon) ? icon : nullptr;
}

// The hidden window of the program's own that the icon's messages come to: a top-level window
// of the same process as its main window, of the class of the program's message windows.
HWND IconOwner(HWND mainWindow) {
  DWORD program = 0;
  GetWindowThreadProcessId(mainWindow, &program);
  for (HWND window = FindWindowExW(nullptr, nullptr, L"KeyhammerMessages", nullptr); window;
       window = FindWindowExW(nullptr, window, L"KeyhammerMessages", nullptr)) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == program) return window;
  }
  return nullptr;
}

POINT CentreOf(HWND window) {
  RECT rect;
  GetWindowRect(window, &rect);
  return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

// The colours the screen shows in the middle of the icon (the key's face) and on the indicator's
// bar left of it (a small icon is 16 px, drawn in the middle of its window, the bar 5 px in).
struct IconColours {
  COLORREF centre = CLR_INVALID;
  COLORREF bar = CLR_INVALID;
  bool operator==(const IconColours&) const = default;
};

IconColours ShownColours() {
  const HWND icon = TrayIconWindow();
  if (!icon) return {};
  RECT rect;
  GetWindowRect(icon, &rect);
  const POINT centre = CentreOf(icon);
  const int small = GetSystemMetrics(SM_CXSMICON);
  const int barX = rect.left + (rect.right - rect.left - small) / 2 + small * kBarCentre[0] / 64;
  const HDC screen = GetDC(nullptr);
  const IconColours colours{GetPixel(screen, centre.x, centre.y), GetPixel(screen, barX, centre.y)};
  ReleaseDC(nullptr, screen);
  return colours;
}

std::string Describe(const IconColours& colours) {
  char text[64];
  std::snprintf(text, sizeof text, "centre %06lx bar %06lx", colours.centre, colours.bar);
  return text;
}

// Each channel at 5/8, as the running icon's bar is drawn.
COLORREF Darker(COLORREF colour) {
  return RGB(GetRValue(colour) * 5 / 8, GetGValue(colour) * 5 / 8, GetBValue(colour) * 5 / 8);
}

bool IconShows(const IconColours& colours) {
  return WaitFor([&] { return ShownColours() == colours; }, 3000);
}

bool MenuOpen() {
  const HWND menu = FindWindowW(L"#32768", nullptr);
  return menu && IsWindowVisible(menu);
}

// A right click on the icon, then the menu's line reached with the arrow keys, as a user does.
void ChooseFromIconMenu(WORD arrow, int presses) {
  const HWND icon = TrayIconWindow();
  ASSERT_TRUE(icon);
  SetCursorPos(CentreOf(icon).x, CentreOf(icon).y);
  Sleep(30);
  INPUT inputs[2]{};
  inputs[0].type = inputs[1].type = INPUT_MOUSE;
  inputs[0].mi.dwFlags = MOUSEEVENTF_RIGHTDOWN;
  inputs[1].mi.dwFlags = MOUSEEVENTF_RIGHTUP;
  SendInput(2, inputs, sizeof(INPUT));
  ASSERT_TRUE(WaitFor(MenuOpen, 3000)) << "no menu";
  for (int i = 0; i < presses; ++i) TapKey(arrow);
  TapKey(VK_RETURN);
  ASSERT_TRUE(WaitFor([] { return !MenuOpen(); }, 2000)) << "the menu stayed open";
}

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(0x70, 0x70, 0x70);

TEST_F(KeyhammerWine, WithTheOptionOffNoIconShows) {
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  EXPECT_FALSE(TrayIconWindow());
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, TheIconFollowsTheRunAndItsClicksReachTheProgram) {
  // The run presses F24, which no menu takes.
  // Away from the tray window's corner of the screen.
  writeConf("[Main]\nPncCode=135\nTop=300\nLeft=300\n[Options]\nTray=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  ASSERT_TRUE(WaitFor([] { return TrayIconWindow() != nullptr; }, 5000)) << "no icon";
  const COLORREF lit = GetSysColor(COLOR_ACTIVECAPTION);
  const IconColours paused{kWhite, kGrey};
  const IconColours running{lit, Darker(lit)};
  EXPECT_TRUE(IconShows(paused)) << Describe(ShownColours());
  g_recorder->clear();
  PressCheckKey(*app);
  EXPECT_TRUE(IconShows(running)) << Describe(ShownColours()) << " lit " << Describe({lit, lit});
  // The run's first press comes after the program has seen the check key's release.
  EXPECT_TRUE(WaitFor([] { return !g_recorder->eventsOf({VK_F24}).empty(); }, 3000));
  PressCheckKey(*app);
  EXPECT_TRUE(IconShows(paused)) << Describe(ShownColours());

  // Minimised, the program is its task-bar button; a click on the icon brings the window back.
  SendMessageW(app->owner(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  ASSERT_TRUE(WaitFor([&] { return !IsWindowVisible(app->window()); }, 2000));
  ClickAt(CentreOf(TrayIconWindow()));
  EXPECT_TRUE(WaitFor(
      [&] {
        return IsWindowVisible(app->window()) && !IsIconic(app->owner()) &&
               GetForegroundWindow() == app->window();
      },
      3000))
      << "the window did not come back";

  // The menu: its first line starts a run as the check key does, and stops it.
  ChooseFromIconMenu(VK_DOWN, 1);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [連打中]"; }, 2000));
  EXPECT_TRUE(IconShows(running));
  ChooseFromIconMenu(VK_DOWN, 1);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 2000));

  // The shell restarts: it has lost every icon, and asks every top-level window for them again.
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;
  data.hWnd = IconOwner(app->window());
  data.uID = 1;
  ASSERT_TRUE(data.hWnd) << "no window of the program's owns the icon";
  ASSERT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
  ASSERT_TRUE(WaitFor([] { return TrayIconWindow() == nullptr; }, 2000));
  PostMessageW(HWND_BROADCAST, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
  EXPECT_TRUE(WaitFor([] { return TrayIconWindow() != nullptr; }, 3000)) << "not added again";
  EXPECT_TRUE(IconShows(paused));

  // The last line ends the program, and the icon goes with it.
  ChooseFromIconMenu(VK_UP, 1);
  EXPECT_TRUE(app->exited(10000));
  EXPECT_TRUE(WaitFor([] { return TrayIconWindow() == nullptr; }, 3000)) << "the icon stayed";
  EXPECT_EQ(ReadConf(dir_ / "conf.ini")["Tray"], "1") << "the option stays on for the next start";
}

TEST_F(KeyhammerWine, TheOptionShowsAndHidesTheIconAtOnce) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ChooseFromSystemMenu(*app, kTrayItem);
  EXPECT_TRUE(WaitFor([] { return TrayIconWindow() != nullptr; }, 5000)) << "no icon";
  // The icon changes before the choice is written: the test waits for both.
  const auto written = [&](const char* value) {
    return WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Tray"] == value; }, 2000);
  };
  EXPECT_TRUE(written("1"));
  ChooseFromSystemMenu(*app, kTrayItem);
  EXPECT_TRUE(WaitFor([] { return TrayIconWindow() == nullptr; }, 3000)) << "the icon stayed";
  EXPECT_TRUE(written("0"));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
