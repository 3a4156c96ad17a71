// A run as the check key switches it on and off.
#include <cstdio>

#include "Scenario.h"

namespace {

TEST_F(Scenario, DefaultRunPressesEnterEvery400MsAndTheStopReleasesIt) {
  d.writeConf("[Main]\nPShift=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  const double pressed = d.now();
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]");
  ExpectStatus(*app, "連打中");
  d.sleep(2100);
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  ExpectStatus(*app, "休止中");
  d.sleep(300);

  const auto events = recorded({kEnter, kShift});
  ASSERT_GE(events.size(), 10u);
  // Enter goes down first, then Shift; Enter comes up first, then Shift.
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].vk, kEnter) << i;
    EXPECT_EQ(events[i + 1].vk, kShift) << i;
    EXPECT_EQ(events[i].up, events[i + 1].up) << i;
    EXPECT_EQ(events[i].up, (i / 2) % 2 == 1) << i;
    EXPECT_NE(events[i].injected, false) << i;
  }
  // Nothing at the start: the first press comes a half-interval (400 ms) after the scan tick
  // that saw the key. How exactly the rhythm holds is measured by the bench; here each half,
  // up to the stop (which releases at once), is known for one of 400 ms, not of 200 or 800, on
  // however busy a machine.
  const double firstDown = events.front().ms - pressed;
  EXPECT_GE(firstDown, 400.0);
  EXPECT_LE(firstDown, 400.0 + 80.0 + 300.0);
  std::vector<double> enterTimes;
  for (const RecordedKey& event : events) {
    if (event.vk == kEnter) enterTimes.push_back(event.stampMs);
  }
  const HalfRange halves = ExpectHalvesOf(enterTimes, 400.0, 100.0);
  std::printf("default run: first press %.1f ms after the check key, halves %.0f to %.0f ms\n",
              firstDown, halves.shortest, halves.longest);
  EXPECT_TRUE(events.back().up);
  EXPECT_FALSE(d.isDown(kEnter));
  EXPECT_FALSE(d.isDown(kShift));
}

// Jitter=20 at P = 100: presses off the grid by up to 10 ms either way, lengths 50 +- 10 ms,
// around a mean cycle that stays the interval.
TEST_F(Scenario, AVariedRhythmStraysAroundAnExactMean) {
  d.writeConf("[Main]\nPnchT=100\n[Options]\nJitter=20\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return recorded({kEnter}).size() >= 80; }, 10000));
  const double stopped = d.now();  // the stop may cut its press short
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kEnter); }, 1000));
  const Presses presses = PressesIn(Before(stopped, recorded({kEnter})), &RecordedKey::stampMs);
  ASSERT_GE(presses.cycles.size(), 39u);
  ExpectVariedRhythm(presses, 100.0, 20.0, d.eventSlackMs());
}

// Without the option a start and a stop each ring the bell; with it none does. The bells of
// one program reach the desktop in order, so the loud start after the quiet ones is the proof
// that nothing came before it. Key events show each release of the check key at once, so the
// presses may follow closely.
TEST_F(Scenario, NoBeepsSilencesTheStartAndTheStop) {
  ASSERT_TRUE(WaitFor([&] { return d.bellsRung().has_value(); })) << "no bells heard";
  d.writeConf("[Main]\nPncCode=145\n[Options]\nQuiet=1\nInstantCheck=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  // An earlier program's last bell came before it exited, long before this one started.
  const int before = *d.bellsRung();
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]");
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  app->chooseOption(Option::Quiet);
  ASSERT_TRUE(WaitFor([&] { return d.readConf().find("Quiet=0\n") != std::string::npos; }));
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return *d.bellsRung() >= before + 1; })) << "no bell heard at all";
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return *d.bellsRung() >= before + 2; }));
  EXPECT_EQ(*d.bellsRung(), before + 2) << "the quiet start or stop rang";
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
}

// With Hold, a run lasts while the check key is held: let go, it stops at a scan tick, lets go
// of what it holds and presses nothing more.
TEST_F(Scenario, HoldRunsOnlyWhileTheCheckKeyIsHeld) {
  d.writeConf("[Main]\nPAlt=1\n[Options]\nHold=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  d.press(kPrintScreen, false);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [連打中]"; }, 2000));
  d.sleep(1000);  // Enter and Alt down at 400, up at 800
  d.press(kPrintScreen, true);
  const double released = d.now();
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 2000));
  std::printf("%s: hold: run stopped %.1f ms after the check key was let go\n", d.name().c_str(),
              d.now() - released);
  // The caption turns first, then the keys come up.
  EXPECT_TRUE(WaitFor([&] { return !AnyDown({kEnter, kAlt}); }, 1000));
  const auto enter = recorded({kEnter});
  ASSERT_FALSE(enter.empty());
  EXPECT_FALSE(enter.front().up);
  const std::size_t presses = DownsOf(kEnter);
  d.sleep(1000);  // nothing more once let go (a system may pass on a release of a key up)
  EXPECT_EQ(DownsOf(kEnter), presses);
  EXPECT_EQ(DownsOf(kAlt), presses);
  EXPECT_TRUE(recorded({kEnter}).back().up);
  EXPECT_FALSE(AnyDown({kEnter, kAlt}));
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
}

}  // namespace
