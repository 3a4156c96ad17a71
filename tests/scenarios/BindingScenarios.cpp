// Several rapid-fire bindings at once, each with its own check key, punch key and rhythm.
#include <map>
#include <string>

#include "Scenario.h"

namespace {

class BindingScenario : public Scenario {
 protected:
  // A binding's check key as a user presses it, held until the switch shows: in the status
  // panel where the driver reads it, else in the punch key, which goes down (a start) or stays
  // up for three of its cycles (a stop).
  bool SwitchBinding(const ProgramUnderTest& app, int checkKey, int punchKey, bool on,
                     double cycleMs, const std::string& status) {
    const std::size_t before = DownsOf(punchKey);
    d.press(checkKey, false);
    bool seen = false;
    if (app.status()) {
      seen = WaitFor([&] { return app.status() == status; }, 2000);
    } else if (on) {
      seen = WaitFor([&] { return DownsOf(punchKey) > before; }, 3000);
    } else {
      std::size_t downs = before;
      double quietSince = d.now();
      seen = WaitFor(
          [&] {
            if (DownsOf(punchKey) != downs) {
              downs = DownsOf(punchKey);
              quietSince = d.now();
            }
            return !d.isDown(punchKey) && d.now() - quietSince > 3 * cycleMs;
          },
          2000 + 4 * cycleMs);
    }
    d.press(checkKey, true);
    return seen;
  }
};

// Two bindings beside the window's run, each at its own rhythm; one stopped, the other goes on.
TEST_F(BindingScenario, TwoBindingsRunBesideTheWindowsRunEachAtItsOwnRhythm) {
  d.writeConf(
      "[Main]\nPnchT=400\n[Options]\nBindings=1\n"
      "[Binding1]\nName=Attack\nChkCode=112\nPncCode=65\nPnchT=100\n"
      "[Binding2]\nChkCode=113\nPncCode=66\nPnchT=160\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, kA, true, 100, "連打中 +1")) << "Attack did not start";
  ASSERT_TRUE(SwitchBinding(*app, kF2, kB, true, 160, "連打中 +2")) << "Binding2 did not start";
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]") << "a binding's key is not the window's";
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 8 && DownsOf(kB) >= 5; }, 5000));

  ASSERT_TRUE(SwitchBinding(*app, kF1, kA, false, 100, "連打中 +1")) << "Attack did not stop";
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kA); }, 1000));
  const std::size_t attack = DownsOf(kA), other = DownsOf(kB);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kB) >= other + 3; }, 3000)) << "Binding2 stopped too";
  EXPECT_EQ(DownsOf(kA), attack);
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]");

  EXPECT_NEAR(MedianCycle(kA), 100.0, d.medianSlackMs());
  EXPECT_NEAR(MedianCycle(kB), 160.0, d.medianSlackMs());
  EXPECT_NEAR(MedianCycle(kEnter), 400.0, d.medianSlackMs());
  ASSERT_TRUE(SwitchBinding(*app, kF2, kB, false, 160, "連打中"));
  PressCheckKey(*app);
  app->requestClose();
  EXPECT_TRUE(app->exited(5000));
  for (int key : {kEnter, kA, kB}) EXPECT_FALSE(d.isDown(key)) << key;
}

// Both runs hold Shift with their own punch keys: Shift never goes up under either's press.
TEST_F(BindingScenario, TwoRunsWithShiftNeverReleaseItUnderTheOthersPress) {
  d.writeConf(
      "[Main]\nPnchT=100\nPShift=1\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=70\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, kA, true, 70, "連打中 +1"));
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 30 && DownsOf(kEnter) >= 20; }, 8000));
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, kA, false, 70, "休止中"));
  std::map<int, bool> down;
  int shiftUps = 0;
  for (const RecordedKey& event : recorded({kShift, kEnter, kA})) {
    down[event.vk] = !event.up;
    if (event.vk == kShift && event.up) {
      ++shiftUps;
      EXPECT_FALSE(down[kEnter] || down[kA]) << "Shift up under a press at " << event.stampMs;
    }
  }
  EXPECT_GE(shiftUps, 1);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kShift); }, 1000));
}

// Killed while the window's run and a binding's each hold a key and a modifier: the guard
// releases everything either held.
TEST_F(BindingScenario, AKillWhileTwoRunsHoldKeysLeavesNothingHeld) {
  d.writeConf(
      "[Main]\nPnchT=4000\nPShift=1\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=4000\nPShift=0\nPCtrl=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, kA, true, 4000, "連打中 +1"));
  const auto held = [&] {
    return d.isDown(kEnter) && d.isDown(kShift) && d.isDown(kA) && d.isDown(kCtrl);
  };
  ASSERT_TRUE(WaitFor(held, 6000));
  app->kill();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_TRUE(WaitFor(
      [&] { return !d.isDown(kEnter) && !d.isDown(kShift) && !d.isDown(kA) && !d.isDown(kCtrl); },
      1000))
      << "a key stays down: Enter " << d.isDown(kEnter) << ", Shift " << d.isDown(kShift) << ", A "
      << d.isDown(kA) << ", Ctrl " << d.isDown(kCtrl);
  ExpectGuardReleased(*app);
}

}  // namespace
