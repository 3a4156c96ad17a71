// Every way the program or a run can end: no key is left down.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include "../scenarios/RecordedPresses.h"

#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Every way a run can end, at a random moment of either half, with every set of modifiers:
// afterwards no key the program pressed is down. The program releases what it holds on every
// ending it hears of; a kill or a crash leaves it to the guard.
enum class EndingKind { Stays, Closes, Dies };

using Ending = ::Ending<EndingKind, KeyhammerProcess>;

const Ending kEndings[] = {
    {"CheckKey", EndingKind::Stays, [](KeyhammerProcess& app) { PressCheckKey(app); }},
    {"CloseButton", EndingKind::Closes, [](KeyhammerProcess& app) { app.requestClose(); }},
    {"Sigterm", EndingKind::Closes, [](KeyhammerProcess& app) { app.signal(SIGTERM); }},
    {"Sigint", EndingKind::Closes, [](KeyhammerProcess& app) { app.signal(SIGINT); }},
    {"Sighup", EndingKind::Closes, [](KeyhammerProcess& app) { app.signal(SIGHUP); }},
    {"LostConnection", EndingKind::Closes,
     [](KeyhammerProcess& app) {
       XKillClient(g_display, app.window());
       XFlush(g_display);
     }},
    {"Sigkill", EndingKind::Dies, [](KeyhammerProcess& app) { app.signal(SIGKILL); }},
    {"Abort", EndingKind::Dies, [](KeyhammerProcess& app) { app.signal(SIGABRT); }},
    {"Segfault", EndingKind::Dies, [](KeyhammerProcess& app) { app.signal(SIGSEGV); }},
};

class KeyhammerX11Endings : public KeyhammerX11,
                            public ::testing::WithParamInterface<std::tuple<Ending, int>> {};

TEST_P(KeyhammerX11Endings, EndingDuringARunLeavesNoKeyDown) {
  const auto& [ending, modifiers] = GetParam();
  std::ostringstream conf;
  conf << "[Main]\nPnchT=200\nPShift=" << (modifiers & 1) << "\nPCtrl=" << (modifiers >> 1 & 1)
       << "\nPAlt=" << (modifiers >> 2 & 1) << "\n";
  writeConf(conf.str());
  guardMayRelease_ = ending.kind == EndingKind::Dies;
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000));
  std::mt19937 random(static_cast<unsigned>(modifiers * 31 + std::strlen(ending.name)));
  SleepMs(std::uniform_int_distribution<int>(0, 200)(random));  // either half
  const double ended = NowMs();
  ending.end(app);
  switch (ending.kind) {
    case EndingKind::Stays:
      SleepMs(50);
      break;
    case EndingKind::Closes:
      // The program has the server take its key-ups before it exits: nothing is left to wait for.
      ASSERT_TRUE(app.exited(5000));
      // A lost connection ends by the program's own path (exit code 1), not by a signal.
      EXPECT_EQ(app.exitCode(), std::string(ending.name) == "LostConnection" ? 1 : 0);
      // The end of the session writes the position too.
      EXPECT_TRUE(ReadConf(dir_ / "conf.ini").contains("Top")) << "the position is written";
      break;
    case EndingKind::Dies:
      ASSERT_TRUE(app.exited(5000));
      EXPECT_GE(app.exitCode(), 128);
      // Released at all here, at any moment; how fast is the test of a kill while keys are held.
      EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 1000));
      {
        double lastUp = ended;
        for (const auto& event :
             g_recorder->eventsOf({Keycode(13), Keycode(16), Keycode(17), Keycode(18)})) {
          if (event.up && event.ms > lastUp) lastUp = event.ms;
        }
        RecordProperty("release_ms", std::to_string(lastUp - ended));
        std::printf("%s: last key-up %.1f ms after the kill\n", ending.name, lastUp - ended);
      }
      break;
  }
  std::ostringstream recorded;  // for a failure: what the server saw of these keys
  for (const auto& event :
       g_recorder->eventsOf({Keycode(13), Keycode(16), Keycode(17), Keycode(18)})) {
    recorded << event.serverMs << " " << event.keycode << (event.up ? " up\n" : " down\n");
  }
  for (int key : kModifierKeys) EXPECT_FALSE(KeyDown(key)) << key << "\n" << recorded.str();
  // XRecord passes the events on a moment after the server has taken them.
  EXPECT_TRUE(WaitFor(
      [] {
        const auto enter = g_recorder->eventsOf({Keycode(13)});
        return !enter.empty() && enter.back().up;
      },
      1000));
}

INSTANTIATE_TEST_SUITE_P(Endings, KeyhammerX11Endings,
                         ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Range(0, 8)),
                         [](const ::testing::TestParamInfo<std::tuple<Ending, int>>& info) {
                           const int modifiers = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (modifiers & 1 ? "Shift" : "") + (modifiers & 2 ? "Ctrl" : "") +
                                  (modifiers & 4 ? "Alt" : "");
                         });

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

// The guard killed on its own: the program reaps it (no zombie) and starts another, which
// releases the keys when the program is killed in turn.
TEST_F(KeyhammerX11, AGuardKilledOnItsOwnIsReplaced) {
  writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  guardMayRelease_ = true;
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const std::vector<pid_t> first = ChildrenOf(app.pid());
  ASSERT_EQ(first.size(), 1u) << "no guard";
  kill(first.front(), SIGKILL);
  ASSERT_TRUE(WaitFor(
      [&] {
        const auto guards = ChildrenOf(app.pid());
        return guards.size() == 1 && guards.front() != first.front();
      },
      2000))
      << "no new guard, or the old one left as a zombie";
  EXPECT_FALSE(fs::exists("/proc/" + std::to_string(first.front()))) << "not reaped";
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(18); }, 4000));
  app.signal(SIGKILL);
  ASSERT_TRUE(app.exited(5000));
  EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 1000)) << "the new guard did not act";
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
