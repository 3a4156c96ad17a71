// Several rapid-fire bindings at once, each with its own check key, punch key and rhythm.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include "../RecordedPresses.h"

#include <fstream>
#include <map>
#include <sstream>

#include "ui/BindingDialogLayout.h"

namespace {

constexpr int kF1 = 112, kF2 = 113, kA = 65, kB = 66;

constexpr const char* kTwoBindings =
    "[Binding1]\nName=Attack\nChkCode=112\nPncCode=65\nPnchT=100\n"
    "[Binding2]\nChkCode=113\nPncCode=66\nPnchT=160\n";

// How many times the key went down so far.
std::size_t DownsOf(int virtualKey) {
  std::size_t downs = 0;
  for (const auto& event : g_recorder->eventsOf({Keycode(virtualKey)})) downs += !event.up;
  return downs;
}

// A binding's check key as a user presses it, held until its run's punch key goes down (a
// start) or stops going down and is up (a stop, seen as no press for three of its cycles).
bool SwitchBinding(int checkKey, int punchKey, bool on, double cycleMs) {
  const std::size_t before = DownsOf(punchKey);
  PressKey(checkKey, false);
  bool seen = false;
  if (on) {
    seen = WaitFor([&] { return DownsOf(punchKey) > before; }, 3000);
  } else {
    std::size_t downs = before;
    double quietSince = NowMs();
    seen = WaitFor(
        [&] {
          if (DownsOf(punchKey) != downs) {
            downs = DownsOf(punchKey);
            quietSince = NowMs();
          }
          return !KeyDown(punchKey) && NowMs() - quietSince > 3 * cycleMs;
        },
        2000 + 4 * cycleMs);
  }
  PressKey(checkKey, true);
  return seen;
}

// The median cycle of a key's presses, on the server's clock.
double MedianCycle(int virtualKey) {
  return Median(
      PressesIn(g_recorder->eventsOf({Keycode(virtualKey)}), &XKeyRecorder::Event::serverMs)
          .cycles);
}

// Two bindings beside the window's run, each at its own rhythm; one stopped, the other goes on.
TEST_F(KeyhammerX11, TwoBindingsRunBesideTheWindowsRunEachAtItsOwnRhythm) {
  writeConf(std::string("[Main]\nPnchT=400\n[Options]\nBindings=1\n") + kTwoBindings);
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(SwitchBinding(kF1, kA, true, 100)) << "Attack did not start";
  ASSERT_TRUE(SwitchBinding(kF2, kB, true, 160)) << "Binding2 did not start";
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]") << "a binding's key is not the window's";
  ASSERT_TRUE(WaitFor([] { return DownsOf(kA) >= 8 && DownsOf(kB) >= 5; }, 5000));

  ASSERT_TRUE(SwitchBinding(kF1, kA, false, 100)) << "Attack did not stop";
  const std::size_t attack = DownsOf(kA), other = DownsOf(kB);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kB) >= other + 3; }, 3000)) << "Binding2 stopped too";
  EXPECT_EQ(DownsOf(kA), attack);
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");

  EXPECT_NEAR(MedianCycle(kA), 100.0, 3.0);
  EXPECT_NEAR(MedianCycle(kB), 160.0, 3.0);
  EXPECT_NEAR(MedianCycle(13), 400.0, 3.0);
  ASSERT_TRUE(SwitchBinding(kF2, kB, false, 160));
  PressCheckKey(app);
  app.requestClose();
  EXPECT_TRUE(app.exited(5000));
  for (int key : {13, kA, kB}) EXPECT_FALSE(KeyDown(key)) << key;
}

// Both runs hold Shift with their own punch keys: Shift never goes up under either's press.
TEST_F(KeyhammerX11, TwoRunsWithShiftNeverReleaseItUnderTheOthersPress) {
  writeConf(
      "[Main]\nPnchT=100\nPShift=1\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=70\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(SwitchBinding(kF1, kA, true, 70));
  ASSERT_TRUE(WaitFor([] { return DownsOf(kA) >= 30 && DownsOf(13) >= 20; }, 8000));
  PressCheckKey(app);
  ASSERT_TRUE(SwitchBinding(kF1, kA, false, 70));
  const unsigned shift = Keycode(16), enter = Keycode(13), a = Keycode(kA);
  std::map<unsigned, bool> down;
  int shiftUps = 0;
  for (const auto& event : g_recorder->eventsOf({shift, enter, a})) {
    down[event.keycode] = !event.up;
    if (event.keycode == shift && event.up) {
      ++shiftUps;
      EXPECT_FALSE(down[enter] || down[a]) << "Shift up under a press at " << event.serverMs;
    }
  }
  EXPECT_GE(shiftUps, 1);
  EXPECT_FALSE(KeyDown(16));
}

// Killed while the window's run and a binding's each hold a key and Shift: the guard releases
// everything either held.
TEST_F(KeyhammerX11, AKillWhileTwoRunsHoldKeysLeavesNothingHeld) {
  writeConf(
      "[Main]\nPnchT=4000\nPShift=1\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=4000\nPShift=0\nPCtrl=1\n");
  guardMayRelease_ = true;
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(SwitchBinding(kF1, kA, true, 4000));
  ASSERT_TRUE(
      WaitFor([] { return KeyDown(13) && KeyDown(16) && KeyDown(kA) && KeyDown(17); }, 6000));
  app.signal(SIGKILL);
  ASSERT_TRUE(app.exited(5000));
  EXPECT_TRUE(
      WaitFor([] { return !KeyDown(13) && !KeyDown(16) && !KeyDown(kA) && !KeyDown(17); }, 1000))
      << "a key stays down: Enter " << KeyDown(13) << ", Shift " << KeyDown(16) << ", A "
      << KeyDown(kA) << ", Ctrl " << KeyDown(17);
}

// With the option off the sections are kept and do nothing; the options menu turns it on.
TEST_F(KeyhammerX11, TheBindingsRunOnlyWithTheirOptionOn) {
  writeConf(std::string("[Main]\nPncCode=145\n") + kTwoBindings);
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  TapKey(kF1);
  EXPECT_TRUE(NoKeyEventsFor(600, {Keycode(kA)})) << "a binding ran with the option off";
  ChooseOption(app, MenuOpener::RightClick, kBindingsItemDowns);
  ASSERT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Bindings"] == "1"; }, 2000));
  ASSERT_TRUE(SwitchBinding(kF1, kA, true, 100));
  ASSERT_TRUE(WaitFor([] { return DownsOf(kA) >= 3; }, 2000));
  ASSERT_TRUE(SwitchBinding(kF1, kA, false, 100));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_NE(ReadConf(dir_ / "conf.ini")["PnchT"], "") << "the sections were lost";
}

// A command names a binding: it acts on that run alone; a name there is not exits 2 naming
// those there are.
TEST_F(KeyhammerX11, CommandsActOnTheBindingTheyName) {
  writeConf(std::string("[Main]\nPncCode=145\n[Options]\nBindings=1\n") + kTwoBindings);
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  Ran ran = RunKeyhammer(dir_, {"--start", "Attack"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  ASSERT_TRUE(WaitFor([] { return DownsOf(kA) >= 2; }, 2000));
  EXPECT_EQ(RunKeyhammer(dir_, {"--status", "Attack"}).out, "running\n");
  EXPECT_EQ(RunKeyhammer(dir_, {"--status", "Binding2"}).out, "paused\n");
  EXPECT_EQ(RunKeyhammer(dir_, {"--status"}).out, "paused\n");
  ran = RunKeyhammer(dir_, {"--stop", "Skill"});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("no binding 'Skill'; its bindings: Attack, Binding2"), std::string::npos)
      << ran.err;
  EXPECT_EQ(RunKeyhammer(dir_, {"--stop", "Attack"}).status, 0);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(kA); }, 1000));
  EXPECT_EQ(RunKeyhammer(dir_, {"--status", "Attack"}).out, "paused\n");
  app.requestClose();
  EXPECT_TRUE(app.exited(5000));
}

// The dialog deletes a binding, adds two (the first free function keys as their check keys)
// and changes one; OK writes every section at once and they run.
TEST_F(KeyhammerX11, TheDialogAddsChangesAndDeletesBindings) {
  writeConf(
      "[Main]\nPncCode=145\n[Options]\nBindings=1\n"
      "[Binding1]\nName=Old\nChkCode=112\nPncCode=65\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  ChooseOption(app, MenuOpener::RightClick, kBindingsDialogItemDowns);
  const auto named = [](const std::string& name) { return name == "複数の連打"; };
  std::optional<Window> dialog;
  ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindow(named)).has_value(); }, 2000))
      << "no dialog";
  namespace bl = binding_layout;
  ClickIn(*dialog, bl::btnDelete);
  ClickIn(*dialog, bl::btnAdd);
  ClickIn(*dialog, bl::chkShift);
  ClickIn(*dialog, bl::btnAdd);
  ClickIn(*dialog, bl::Ok);
  ASSERT_TRUE(WaitFor([&] { return !FindWindow(named); }, 2000));
  std::ifstream file(dir_ / "conf.ini");
  std::stringstream conf;
  conf << file.rdbuf();
  // A field left at the window's value stays the window's; each new binding a name of its own.
  EXPECT_NE(conf.str().find("[Binding1]\nName=新しい連打\nChkCode=112\nPncCode=145\nPShift=1\n"),
            std::string::npos)
      << conf.str();
  EXPECT_NE(conf.str().find("[Binding2]\nName=新しい連打 2\nChkCode=113\n"), std::string::npos);
  EXPECT_EQ(conf.str().find("Old"), std::string::npos);
  ASSERT_TRUE(SwitchBinding(kF1, 145, true, 800));
  EXPECT_TRUE(KeyDown(16));
  ASSERT_TRUE(WaitFor([] { return DownsOf(145) >= 2; }, 2000));
  ASSERT_TRUE(SwitchBinding(kF1, 145, false, 800));
  app.requestClose();
  EXPECT_TRUE(app.exited(5000));
}

}  // namespace
