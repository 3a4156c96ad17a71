// The window: where it opens, its task-bar button, its pointer and its button.
#include <vector>

#include "WineDriver.h"
#include "ui/KeyhammerPicture.h"

namespace {

// An icon's colour at a point of its design (64 units square), as drawn at its own size.
COLORREF IconColourAt(HICON icon, int size, const int (&point)[2]) {
  // GetIconInfo hands out copies of the icon's two bitmaps, which the caller owns. Both are
  // deleted below, while the icon itself stays with the caller.
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return CLR_INVALID;
  const HDC screen = GetDC(nullptr);
  const HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO format{};
  // The negative height asks for rows from the top down, so row 0 of the buffer is the top of the
  // icon. At 32 bits a pixel the rows need no padding, and a pixel's index is simply row * size +
  // column.
  format.bmiHeader = {sizeof format.bmiHeader, size, -size, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  std::vector<DWORD> pixels(static_cast<std::size_t>(size) * size);
  GetDIBits(memory, info.hbmColor, 0, static_cast<UINT>(size), pixels.data(), &format,
            DIB_RGB_COLORS);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  DeleteObject(info.hbmColor);
  DeleteObject(info.hbmMask);
  // Scales the design point to the drawn size, rounding down. A point {32, 20} in an icon of 16
  // pixels lands on column 32 * 16 / 64 = 8 and row 20 * 16 / 64 = 5, which is index 5 * 16 + 8 =
  // 88.
  const DWORD pixel = pixels[static_cast<std::size_t>(point[1] * size / 64) * size +
                             static_cast<std::size_t>(point[0] * size / 64)];
  // A DIB pixel keeps blue in its lowest byte and a COLORREF keeps red there, so the bytes change
  // places: 0x000A246A becomes 0x006A240A, which equals RGB(0x0A, 0x24, 0x6A).
  return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

// Keyhammer.exe carries its picture as its first icon, at the sizes Explorer asks for.
TEST_F(KeyhammerWine, TheProgramCarriesItsIcon) {
  // With index -1 and no arrays to fill, the call returns the number of icons in the file instead
  // of extracting one.
  EXPECT_EQ(ExtractIconExW(g_executable.c_str(), -1, nullptr, nullptr, 0), 1u);
  // Mapped as data only: the resources can be read, but no code of the program runs inside the
  // test.
  const HMODULE file = LoadLibraryExW(g_executable.c_str(), nullptr,
                                      LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
  ASSERT_TRUE(file);
  for (const int size : {16, 32, 48, 256}) {
    // Loaded without LR_SHARED, so each icon belongs to the test and is destroyed at the end of
    // its turn.
    const auto icon = static_cast<HICON>(
        LoadImageW(file, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    ASSERT_TRUE(icon) << size;
    EXPECT_EQ(IconColourAt(icon, size, kFaceCentre), RGB(0xFF, 0xFF, 0xFF)) << size;
    EXPECT_EQ(IconColourAt(icon, size, kBarCentre), RGB(0x0A, 0x24, 0x6A)) << size;
    DestroyIcon(icon);
  }
  FreeLibrary(file);
}

// Runs the program once for each stored position. All the cases share the test's folder, so each
// program must have exited before the next conf.ini is written.
TEST_F(KeyhammerWine, StoredPositionOffTheScreenOpensOnIt) {
  struct Case {
    const char* conf;
    LONG left, top;  // where the window opens; -1: at the right edge of the screen
  };
  // A position wholly off the screen is pulled back on each axis by itself: Left=5000 moves to the
  // right edge while Top=100 stays. Left=-100 is kept, as part of the window still shows. On a
  // screen 1024 wide, a window 300 wide would open at 1024 - 300 = 724 in the second case.
  const Case cases[] = {
      {"[Main]\nTop=-32000\nLeft=-32000\n", 0, 0},
      {"[Main]\nTop=100\nLeft=5000\n", -1, 100},
      {"[Main]\nTop=10\nLeft=-100\n", -100, 10},
  };
  for (const Case& c : cases) {
    writeConf(c.conf);
    auto app = start();
    ASSERT_TRUE(app->window());
    const RECT rect = app->windowRect();
    EXPECT_EQ(rect.left,
              c.left == -1 ? GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left) : c.left)
        << c.conf;
    EXPECT_EQ(rect.top, c.top) << c.conf;
    ASSERT_TRUE(app->closeAndWait());
  }
}

// The position must survive a run that begins and ends minimised: what is written at the close is
// the restored place, not that of the hidden window.
TEST_F(KeyhammerWine, StartedMinimisedAndClosedKeepsThePosition) {
  writeConf("[Main]\nTop=40\nLeft=30\n");
  // Built directly because start() takes no show command.
  KeyhammerProcess app(g_executable, dir_, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(app.window());
  EXPECT_FALSE(IsWindowVisible(app.window()));
  // Restored from its task-bar button, the window shows where it was stored.
  SendMessageW(app.owner(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(app.window()) != FALSE; }, 2000));
  EXPECT_EQ(app.windowRect().top, 40);
  EXPECT_EQ(app.windowRect().left, 30);
  SendMessageW(app.owner(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Close on the task-bar button's menu.
  PostMessageW(app.owner(), WM_SYSCOMMAND, SC_CLOSE, 0);
  // The close was only posted, so the file is read after the process has gone and can no longer
  // change it.
  ASSERT_TRUE(app.exited(10000));
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("Top"), "40");
  EXPECT_EQ(conf.at("Left"), "30");
}

// Minimise, restore and close all go to the owner window, which stands for the program on the task
// bar; the main window has no minimise box and only follows its owner.
TEST_F(KeyhammerWine, TheApplicationWindowCarriesMinimiseRestoreAndClose) {
  writeConf("[Main]\nTop=40\nLeft=30\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  const HWND owner = app->owner();
  ASSERT_TRUE(owner);
  EXPECT_EQ(GetAncestor(owner, GA_ROOT), owner) << "a top-level window";
  EXPECT_EQ(KeyhammerProcess::TextOf(owner), L"Keyhammer");
  EXPECT_EQ(GetWindowLongW(app->window(), GWL_STYLE) & WS_MINIMIZEBOX, 0);
  const RECT before = app->windowRect();

  SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // The main window is hidden rather than made iconic, so its visibility is what to wait for; the
  // owner is the one that turns iconic.
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(app->window()); }, 2000));
  EXPECT_TRUE(IsIconic(owner));
  SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(app->window()) != FALSE; }, 2000));
  const RECT after = app->windowRect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // Minimised again, then closed through the application: the restored position is written.
  SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PostMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(app->exited(10000));
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("Top"), "40");
  EXPECT_EQ(conf.at("Left"), "30");
}

// Presses over the button, lets go 120 pixels to its left and expects nothing to change, then
// makes a whole click to show that the button does work.
TEST_F(KeyhammerWine, ButtonActsOnlyOnAReleaseOverIt) {
  auto app = start();
  ASSERT_TRUE(app->window());
  RECT button;
  GetWindowRect(app->control(layout::lblBtn.id), &button);
  const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  Sleep(30);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &input, sizeof input);
  Sleep(30);
  SetCursorPos(centre.x - 120, centre.y);
  Sleep(30);
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
  // Nothing signals that an action did not happen, so the program gets a fixed time in which a
  // wrong one would show.
  Sleep(100);
  EXPECT_FALSE(app->enabled(layout::cmbCheckKey.id)) << "a press let go elsewhere acted";
  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  // Without this pause the next press could pair with the abandoned one and arrive as a double
  // click.
  Sleep(kDoubleClickGapMs);
  app->click(layout::lblBtn.id);
  EXPECT_TRUE(app->enabled(layout::cmbCheckKey.id));
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  EXPECT_TRUE(app->closeAndWait());
}

// The second half of a double click must not count as another click on the button, which by then
// is labelled for applying the edit.
TEST_F(KeyhammerWine, DoubleClickEntersEditModeAndStaysThere) {
  auto app = start();
  ASSERT_TRUE(app->window());
  const HWND button = app->control(layout::lblBtn.id);
  RECT rect;
  GetWindowRect(button, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  INPUT clicks[4]{};
  for (int i = 0; i < 4; ++i) {
    clicks[i].type = INPUT_MOUSE;
    // Even entries press and odd ones release: down, up, down, up. Sent in a single call, they
    // cannot have other input mixed in between them and fall well within the double-click time.
    clicks[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  SendInput(4, clicks, sizeof(INPUT));
  Sleep(300);
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  EXPECT_TRUE(app->enabled(layout::cmbCheckKey.id));
}

TEST_F(KeyhammerWine, PointerIsAHandOverTheButtonOnly) {
  auto app = start();
  ASSERT_TRUE(app->window());
  const auto pointerAt = [](POINT point) {
    // Starts one pixel to the left and then sends a real mouse move of one pixel, so the program
    // sees mouse input arrive at the point even when the pointer was already there.
    SetCursorPos(point.x - 1, point.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof move);
    // The program picks its cursor when it handles the move, so reading at once could return the
    // previous shape.
    Sleep(200);
    CURSORINFO info{};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    return info.hCursor;
  };
  // Cursor handles differ between processes here: compare what the program shows.
  RECT button;
  GetWindowRect(app->control(layout::lblBtn.id), &button);
  const POINT overButton{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  POINT blank{160, 66};  // between the check boxes and the status panel
  ClientToScreen(app->window(), &blank);
  POINT overLabel{20, 14};  // on "検出キー"
  ClientToScreen(app->window(), &overLabel);
  const HCURSOR arrow = pointerAt(blank);
  const HCURSOR hand = pointerAt(overButton);
  EXPECT_NE(hand, arrow);
  // Each place is visited a second time: the hand has to go away off the button and come back over
  // it, not stay once shown.
  EXPECT_NE(pointerAt(blank), hand);
  EXPECT_EQ(pointerAt(overButton), hand);
  EXPECT_NE(pointerAt(overLabel), hand);
}

}  // namespace
