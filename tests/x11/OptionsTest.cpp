// The options menu and what each option does.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <X11/extensions/XTest.h>

#include <cstdio>

namespace {

TEST_F(KeyhammerX11, OptionsMenuOpensEachWayAndEachChoiceIsWrittenAtOnce) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ChooseOption(app, MenuOpener::RightClick, 1);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Hold"] == "1"; }, 2000));
  ChooseOption(app, MenuOpener::MenuKey, 3);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["LockWindow"] == "1"; }, 2000));
  ChooseOption(app, MenuOpener::ShiftF10, 1);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Hold"] == "0"; }, 2000));
  ChooseOption(app, MenuOpener::RightClick, 6);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Profiles"] == "1"; }, 2000));
  // Scan codes always go with XTest's keys: the item is greyed and never written.
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").count("ScanCodes"), 0u);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_FALSE(ErrorBox());
}

// A run that presses Enter into this program's own window: the menu still opens on each right
// click and stays open, though a press comes between the click's press and release and more
// come while it is up. Escape, no key of the run's, closes it.
TEST_F(KeyhammerX11, TheMenuOpensOnARightClickWhateverTheRunSends) {
  writeConf("[Main]\nPnchT=100\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  app.click(layout::lblKeyCode);  // the window takes the keyboard, and the run's Enter with it
  const XRectangle origin = app.geometry();
  const unsigned enter = Keycode(13);
  for (int round = 0; round < 3; ++round) {
    const int before = OverrideRedirectWindows();
    const std::size_t pressed = g_recorder->eventsOf({enter}).size();
    XTestFakeMotionEvent(g_display, -1, origin.x + 100, origin.y + 50, CurrentTime);
    XTestFakeButtonEvent(g_display, 3, True, CurrentTime);
    XFlush(g_display);
    ASSERT_TRUE(WaitFor([&] { return g_recorder->eventsOf({enter}).size() > pressed; }, 1000));
    XTestFakeButtonEvent(g_display, 3, False, CurrentTime);
    XFlush(g_display);
    ASSERT_TRUE(WaitFor([&] { return OverrideRedirectWindows() > before; }, 2000))
        << "no menu in round " << round;
    const std::size_t shown = g_recorder->eventsOf({enter}).size();
    ASSERT_TRUE(WaitFor([&] { return g_recorder->eventsOf({enter}).size() >= shown + 2; }, 1000));
    EXPECT_GT(OverrideRedirectWindows(), before) << "the run's Enter closed the menu";
    TapKey(27);
    ASSERT_TRUE(WaitFor([&] { return OverrideRedirectWindows() == before; }, 2000));
  }
  PressCheckKey(app);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// The window manager's view: the state the window starts with, and what it is asked to change.
TEST_F(KeyhammerX11, StayOnTopIsTheWindowsStartingStateAndTheMenuAsksTheWindowManager) {
  Display* manager = XOpenDisplay(nullptr);
  ASSERT_TRUE(manager);
  XSelectInput(manager, DefaultRootWindow(manager), SubstructureNotifyMask);
  XSync(manager, False);
  writeConf("[Options]\nTopMost=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const Atom state = XInternAtom(g_display, "_NET_WM_STATE", False);
  const Atom above = XInternAtom(g_display, "_NET_WM_STATE_ABOVE", False);
  EXPECT_TRUE(HasWindowState(app.window(), "_NET_WM_STATE_ABOVE"));

  ChooseOption(app, MenuOpener::RightClick, 2);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["TopMost"] == "0"; }, 2000));
  bool asked = false;
  XSync(manager, False);
  while (XPending(manager)) {
    XEvent event;
    XNextEvent(manager, &event);
    if (event.type == ClientMessage && event.xclient.window == app.window() &&
        event.xclient.message_type == state) {
      EXPECT_EQ(event.xclient.data.l[0], 0) << "not a removal";
      EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[1]), above);
      asked = true;
    }
  }
  EXPECT_TRUE(asked);
  XCloseDisplay(manager);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

TEST_F(KeyhammerX11, LockedRunFollowsTheInputFocusAndStopsWhenItsWindowGoes) {
  writeConf("[Main]\nPnchT=1000\nPCtrl=1\n[Options]\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow game, chat;
  game.focus();
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000)) << "the run does not punch";

  // Enter would stay down for 500 ms: the focus change lets go of it before.
  const double switched = NowMs();
  chat.focus();
  // The server's own view: its key map shows both keys up.
  ASSERT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(17); }, 1000));
  std::printf("locked run: keys released %.1f ms after the focus moved\n", NowMs() - switched);
  // The recorder hears of the key-ups a little later than the server takes them; on the
  // server's clock, Enter was held for less than its half.
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({Keycode(13)}).size() >= 2; }, 1000));
  const auto enter = g_recorder->eventsOf({Keycode(13)});
  EXPECT_LT(enter[1].serverMs - enter[0].serverMs, 480.0);
  EXPECT_TRUE(NoKeyEventsFor(1200, {Keycode(13), Keycode(17)}));
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");

  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1500)) << "no punch after the return";
  // Keyhammer's own window with the focus is another window too.
  XSetInputFocus(g_display, app.window(), RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(17); }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(1200, {Keycode(13), Keycode(17)}));
  game.focus();
  game.destroy();
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 1000));
  // The caption turns first, then the keys come up.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(17); }, 1000));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

TEST_F(KeyhammerX11, UnderAWindowManagerStayOnTopIsKeptAndALockedRunFollowsTheActiveWindow) {
  WindowManager manager;
  ASSERT_TRUE(manager.running()) << "openbox did not start";
  writeConf("[Main]\nPnchT=1000\n[Options]\nTopMost=1\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  // The window manager took the state the window was mapped with.
  EXPECT_TRUE(WaitFor([&] { return HasWindowState(app.window(), "_NET_WM_STATE_ABOVE"); }, 2000));

  OtherWindow game, chat;
  WindowManager::Activate(game.handle());
  ASSERT_TRUE(WaitFor([&] { return WindowManager::ActiveWindow() == game.handle(); }, 2000));
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000)) << "the run does not punch";
  const double switched = NowMs();
  WindowManager::Activate(chat.handle());
  ASSERT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  std::printf("locked run under a window manager: Enter released %.1f ms after the switch\n",
              NowMs() - switched);
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({Keycode(13)}).size() >= 2; }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(1200, {Keycode(13)}));
  WindowManager::Activate(game.handle());
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1500)) << "no punch after the return";
  game.destroy();
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 1000));

  // A change asks the window manager, which takes the state away.
  ChooseOption(app, MenuOpener::RightClick, 2);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["TopMost"] == "0"; }, 2000));
  EXPECT_TRUE(WaitFor([&] { return !HasWindowState(app.window(), "_NET_WM_STATE_ABOVE"); }, 2000));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// A window manager that has ended leaves its active window named on the root window: a locked
// run goes by the input focus again, not by that stale name.
TEST_F(KeyhammerX11, AfterTheWindowManagerHasGoneALockedRunFollowsTheInputFocus) {
  OtherWindow game, chat;
  {
    WindowManager manager;
    WindowManager::Activate(chat.handle());
    ASSERT_TRUE(WaitFor([&] { return WindowManager::ActiveWindow() == chat.handle(); }, 2000));
  }
  ASSERT_EQ(WindowManager::ActiveWindow(), chat.handle()) << "the name is no longer stale";
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  chat.focus();
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000)) << "the run does not punch";
  game.focus();
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(600, {Keycode(13)}));
  PressCheckKey(app);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

TEST_F(KeyhammerX11, LockedRunStartedFromKeyhammersOwnWindowBelongsToTheNextWindowWithTheFocus) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow game, chat;
  XSetInputFocus(g_display, app.window(), RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
  PressCheckKey(app);
  SleepMs(600);
  EXPECT_TRUE(g_recorder->eventsOf({Keycode(13)}).empty()) << "pressed into Keyhammer itself";
  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1000)) << "no punch into the game";
  chat.focus();
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(600, {Keycode(13)})) << "the run is not the game's";
  PressCheckKey(app);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// Where no window manager runs, the focus can rest on a window nobody sees (an InputOnly
// window): a run is not the game's because it started there.
TEST_F(KeyhammerX11, LockedRunNeverLocksOntoAWindowNobodySees) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow game;
  XSetWindowAttributes attributes{};
  const Window unseen = XCreateWindow(g_display, DefaultRootWindow(g_display), 0, 0, 10, 10, 0, 0,
                                      InputOnly, CopyFromParent, 0, &attributes);
  XMapWindow(g_display, unseen);
  XSetInputFocus(g_display, unseen, RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
  PressCheckKey(app);  // the run asks for its window as it starts
  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1000)) << "locked onto the unseen window";
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  XDestroyWindow(g_display, unseen);
  XSync(g_display, False);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// With no window active ("show desktop"), the window manager parks the focus on a window of its
// own: no window is in front, and the first to come to the front takes the run.
TEST_F(KeyhammerX11, UnderAWindowManagerALockedRunStartedWithNoActiveWindowTakesTheNextOne) {
  WindowManager manager;
  ASSERT_TRUE(manager.running()) << "openbox did not start";
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow game;
  WindowManager::ShowDesktop(true);
  // The manager names no active window, and parks the focus on a window of its own (it may
  // pass through the pointer's root first).
  ASSERT_TRUE(WaitFor(
      [] {
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(g_display, &focus, &revert);
        return WindowManager::ActiveWindow() == 0 && focus != 0 &&
               focus != static_cast<Window>(PointerRoot);
      },
      2000))
      << "the focus is not parked on the manager's window";
  PressCheckKey(app);
  WindowManager::Activate(game.handle());
  ASSERT_TRUE(WaitFor([&] { return WindowManager::ActiveWindow() == game.handle(); }, 2000));
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1000)) << "locked onto the manager's window";
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// A dock or the desktop is the shell's, not a game: a run never locks on to it, and waits while
// it has the keyboard.
TEST_F(KeyhammerX11, LockedRunNeverLocksOntoADock) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow dock("_NET_WM_WINDOW_TYPE_DOCK"), game;
  dock.focus();
  PressCheckKey(app);
  SleepMs(600);
  EXPECT_TRUE(g_recorder->eventsOf({Keycode(13)}).empty()) << "pressed into the dock";
  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1000)) << "no punch into the game";
  dock.focus();
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(600, {Keycode(13)})) << "the dock got a press";
  dock.destroy();
  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1000)) << "the run is not the game's";
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

}  // namespace
