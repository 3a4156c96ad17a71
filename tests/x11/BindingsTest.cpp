// Several rapid-fire bindings at once, each with its own check key, punch key and rhythm.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include "../scenarios/RecordedPresses.h"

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
