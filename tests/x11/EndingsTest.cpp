// Endings only the Linux program meets: signals while it is busy or stopped, an error it cannot
// show, a guard that dies.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST_F(KeyhammerX11, SigtermWithUnwritableSettingsEndsAtOnceAndSaysWhyOnStandardError) {
  fs::create_directories(dir_ / "conf.ini" / "inside");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  const auto sent = std::chrono::steady_clock::now();
  app.signal(SIGTERM);
  // A person would never come: a wait for one would last until the test gives up.
  ASSERT_TRUE(app.exited(3000)) << "waited for somebody to click an error box";
  std::printf(
      "ended %.0f ms after SIGTERM\n",
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - sent).count());
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_FALSE(ErrorBox().has_value());
  EXPECT_NE(programErrors().find("keyhammer: .\\conf.ini に書き込めません."), std::string::npos)
      << programErrors();
  EXPECT_FALSE(AnyModifierKeyDown());
}

TEST_F(KeyhammerX11, SignalWhileAnErrorBoxIsOpenEndsTheProgram) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ApplyAnEmptyInterval(app);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  app.signal(SIGHUP);
  ASSERT_TRUE(app.exited(3000));
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_TRUE(ReadConf(dir_ / "conf.ini").contains("Top"));
}

TEST_F(KeyhammerX11, SecondSignalDuringTheCloseEndsAtOnceAndNothingStaysDown) {
  writeConf("[Main]\nPnchT=40\nPShift=1\nPCtrl=1\nPAlt=1\n");
  guardMayRelease_ = true;
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000));
  app.signal(SIGTERM);
  app.signal(SIGTERM);
  ASSERT_TRUE(app.exited(3000));
  EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 1000));
}

// An unwritable settings file, an error box open, and a signal: the close's error goes to
// standard error, and the program ends without waiting for anybody.
TEST_F(KeyhammerX11, SignalWhileAnErrorBoxIsOpenSaysTheClosesErrorOnStandardError) {
  fs::create_directories(dir_ / "conf.ini" / "inside");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  app.click(layout::lblBtn);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  app.signal(SIGTERM);
  ASSERT_TRUE(app.exited(3000)) << "waited for somebody to click an error box";
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_FALSE(ErrorBox().has_value());
  EXPECT_NE(programErrors().find("keyhammer: .\\conf.ini に書き込めません."), std::string::npos)
      << programErrors();
}

// A popup menu runs a loop of its own and holds the grab: a signal still ends the program at
// once, whichever popup is open, and nothing but the position is written after it.
TEST_F(KeyhammerX11, SignalWhileAPopupIsOpenEndsTheProgramAtOnce) {
  for (const bool keyList : {false, true}) {
    writeConf("[Main]\nTop=0\n");
    Keyhammer app(dir_);
    ASSERT_TRUE(app.started());
    const int before = OverrideRedirectWindows();
    if (keyList) {
      ClickButton(app);  // edit mode: the key box's list button opens its list
      const XRectangle origin = app.geometry();
      const layout::Box box = layout::cmbPuncher.box;
      XTestFakeMotionEvent(g_display, -1, origin.x + box.left + box.width - 5,
                           origin.y + box.top + box.height / 2, CurrentTime);
    } else {
      app.click(layout::lblKeyCode);
      const XRectangle origin = app.geometry();
      XTestFakeMotionEvent(g_display, -1, origin.x + 100, origin.y + 50, CurrentTime);
    }
    XTestFakeButtonEvent(g_display, keyList ? 1 : 3, True, CurrentTime);
    XTestFakeButtonEvent(g_display, keyList ? 1 : 3, False, CurrentTime);
    XFlush(g_display);
    ASSERT_TRUE(WaitFor([before] { return OverrideRedirectWindows() > before; }, 2000))
        << "no popup (key list: " << keyList << ")";
    app.signal(SIGTERM);
    ASSERT_TRUE(app.exited(3000)) << "the popup kept the program (key list: " << keyList << ")";
    EXPECT_EQ(app.exitCode(), 0);
    EXPECT_EQ(OverrideRedirectWindows(), before);
    const auto conf = ReadConf(dir_ / "conf.ini");
    EXPECT_EQ(conf.size(), 2u) << "written after the close besides the position";
    EXPECT_TRUE(conf.contains("Top") && conf.contains("Left"));
  }
}

// Ctrl+Z in the terminal during the held half: nothing stays down while the program is
// stopped, and once continued the run goes on in halves of its own length.
TEST_F(KeyhammerX11, StoppedFromTheTerminalLetsGoAndTheRunGoesOnWhenContinued) {
  writeConf("[Main]\nPnchT=2000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(18); }, 3000)) << "the run does not punch";
  const double stopped = NowMs();
  app.signal(SIGTSTP);
  EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 1000)) << "keys held while stopped";
  EXPECT_TRUE(WaitFor([&] { return IsStopped(app.pid()); }, 1000)) << "the program did not stop";
  std::printf("stopped: keys released %.1f ms after SIGTSTP\n", NowMs() - stopped);
  EXPECT_TRUE(NoKeyEventsFor(1500, {Keycode(13), Keycode(16), Keycode(17), Keycode(18)}));

  g_recorder->clear();
  app.signal(SIGCONT);
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 3000)) << "the run did not go on";
  EXPECT_FALSE(IsStopped(app.pid()));
  ASSERT_TRUE(WaitFor([] { return !KeyDown(13); }, 3000));
  ASSERT_TRUE(WaitFor([] { return g_recorder->firstUpOf(Keycode(13)).has_value(); }, 1000));
  // A whole half, not a press cut short by the periods missed while stopped. (A key held
  // longer than the server's auto-repeat delay repeats its key-down.)
  const auto enter = g_recorder->eventsOf({Keycode(13)});
  ASSERT_FALSE(enter.empty());
  EXPECT_FALSE(enter.front().up);
  const auto up = std::find_if(enter.begin(), enter.end(), [](const auto& e) { return e.up; });
  ASSERT_NE(up, enter.end());
  EXPECT_NEAR(up->serverMs - enter.front().serverMs, 1000.0, 300.0);
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  PressCheckKey(app);
  EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 1000));
}

// Stopped during the last press of a run of three: the press cut short is the third, and once
// continued the run is over, not a press longer.
TEST_F(KeyhammerX11, StoppedDuringTheLastPressOfACountedRunEndsTheRun) {
  writeConf("[Main]\nPnchT=1000\n[Options]\nCount=3\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  const auto downs = [] { return DownTimes(Keycode(13)).size(); };
  ASSERT_TRUE(WaitFor([&] { return downs() == 3 && KeyDown(13); }, 8000)) << "no third press";
  app.signal(SIGTSTP);
  ASSERT_TRUE(WaitFor([&] { return IsStopped(app.pid()); }, 1000));
  EXPECT_FALSE(KeyDown(13));
  app.signal(SIGCONT);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 2000));
  ASSERT_TRUE(g_recorder->catchUp(g_display));
  EXPECT_EQ(downs(), 3u);
  EXPECT_TRUE(NoKeyEventsFor(1500, {Keycode(13)})) << "a press after the last";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// With the check key seen from key events: a press made while the program is stopped (Enter,
// typing `fg`) was not seen by it, and starts nothing once it goes on.
TEST_F(KeyhammerX11, InstantCheckIgnoresTheCheckKeyPressedWhileStopped) {
  writeConf("[Main]\nChkCode=13\nPncCode=65\nPnchT=200\n[Options]\nInstantCheck=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  app.signal(SIGTSTP);
  ASSERT_TRUE(WaitFor([&] { return IsStopped(app.pid()); }, 1000));
  TapKey(13);
  // Read back on the connection that sent the tap, the key state comes after the server took
  // both its events. (The recorder may see the key-up only with the next event: XRecord holds
  // it back while the program that has the focus is stopped.)
  ASSERT_FALSE(KeyDown(13));
  app.signal(SIGCONT);
  ASSERT_TRUE(WaitFor([&] { return !IsStopped(app.pid()); }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(800, {Keycode(65)})) << "a run started from the press while stopped";
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  // A press now is one the program sees.
  PressCheckKey(app, 13);
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  PressCheckKey(app, 13);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(65); }, 1000));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// A guard that keeps dying is started again three times in a row; then the program says once
// that it runs unguarded.
TEST_F(KeyhammerX11, AGuardThatKeepsDyingIsGivenUpWithAWord) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  for (int kill = 0; kill < 4; ++kill) {
    const std::vector<pid_t> guards = ChildrenOf(app.pid());
    ASSERT_EQ(guards.size(), 1u) << "kill " << kill;
    ::kill(guards.front(), SIGKILL);
    // The first three are replaced (the old one reaped, then a new one forked); the fourth is not.
    const bool replaced = kill < 3;
    ASSERT_TRUE(WaitFor(
        [&] {
          const auto now = ChildrenOf(app.pid());
          return replaced ? now.size() == 1 && now.front() != guards.front() : now.empty();
        },
        2000))
        << "kill " << kill;
  }
  SleepMs(300);
  EXPECT_TRUE(ChildrenOf(app.pid()).empty());
  const std::string errors = programErrors();
  const std::string word = "keyhammer: the key guard is not running";
  EXPECT_NE(errors.find(word), std::string::npos) << errors;
  EXPECT_EQ(errors.find(word), errors.rfind(word)) << "said more than once";
  PressCheckKey(app);  // the program itself goes on
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  SleepMs(300);  // a scan tick sees the key up before the next press counts
  PressCheckKey(app);
}

}  // namespace
