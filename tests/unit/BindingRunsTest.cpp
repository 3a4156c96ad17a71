#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/RunsHarness.h"
#include "fakes/WindowHarness.h"

namespace {

using Events = std::vector<SystemEvent>;
constexpr std::int32_t kF1 = 112, kF2 = 113, kF3 = 114;

Binding Pair(std::int32_t checkKey, std::int32_t punchKey, std::int32_t interval,
             std::string name = "") {
  return {std::move(name), {.checkKey = checkKey, .punchKey = punchKey, .punchInterval = interval}};
}

struct BindingRunsTest : ::testing::Test {
  RunsHarness h;

  // The window made with these settings, the bindings' option on and these bindings stored.
  void create(const std::vector<Binding>& bindings, const std::string& main = "",
              const std::string& options = "") {
    h.setConf(main + "[Options]\nBindings=1\n" + options);
    ConfIni ini(h.profile);
    WriteBindings(ini, bindings);
    h.create();
  }
  const Runs& runs() const { return h.runs; }
  void press(std::int32_t key, std::uint64_t holdFor = 100) { h.press(key, holdFor); }
  // The times of one key's events, down or up.
  std::vector<std::uint64_t> times(const std::string& what) const {
    std::vector<std::uint64_t> at;
    for (const SystemEvent& event : h.keyboard.events) {
      if (event.what == what) at.push_back(event.at);
    }
    return at;
  }
};

// Two bindings at their own rhythms beside the window's run; stopping one moves no other grid.
TEST_F(BindingRunsTest, RunsSideBySideEachOnItsOwnGrid) {
  create({Pair(kF1, 65, 100, "Attack"), Pair(kF2, 66, 60)});
  h.pressCheckKey(100);  // the window's run: seen at 80, Enter down at 480, 1280, ...
  press(kF1);            // Attack: seen at 160 (scans at 80, 160, ... from its own start)
  press(kF2);            // seen at 240
  EXPECT_EQ(runs().bindingsRunning(), 2u);
  EXPECT_EQ(runs().runningBindingNames(), (std::vector<std::string>{"Attack", "Binding2"}));
  h.clock.advanceTo(400);
  press(kF1);  // Attack stops at the scan at 480
  h.clock.advanceTo(1300);

  EXPECT_EQ(times("65 down"), (std::vector<std::uint64_t>{210, 310, 410}));
  EXPECT_EQ(times("65 up"), (std::vector<std::uint64_t>{260, 360, 460, 480}));
  std::vector<std::uint64_t> b;
  for (std::uint64_t t = 270; t < 1300; t += 60) b.push_back(t);
  EXPECT_EQ(times("66 down"), b) << "the other binding's grid is where it was";
  EXPECT_EQ(times("13 down"), (std::vector<std::uint64_t>{480, 1280}));
  EXPECT_EQ(runs().runningBindingNames(), (std::vector<std::string>{"Binding2"}));
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

// Eight runs at eight rhythms, started at different times: each keeps its own grid exactly,
// and stopping half of them moves none of the others'.
TEST_F(BindingRunsTest, EightRunsEachKeepTheirGrid) {
  std::vector<Binding> eight;
  for (int i = 0; i < 8; ++i) eight.push_back(Pair(112 + i, 65 + i, 20 + 10 * i));
  create(eight);
  for (int i = 0; i < 8; ++i) press(112 + i, 90);  // each seen by its run's next scan
  EXPECT_EQ(runs().bindingsRunning(), 8u);
  h.clock.advanceTo(1000);
  for (int i = 0; i < 8; i += 2) press(112 + i, 100);
  EXPECT_EQ(runs().bindingsRunning(), 4u);
  h.clock.advanceTo(3000);
  for (int i = 1; i < 8; i += 2) {
    const std::uint64_t half = (20 + 10 * i) / 2;
    const std::vector<std::uint64_t> downs = times(std::to_string(65 + i) + " down");
    ASSERT_GT(downs.size(), 10u) << i;
    for (std::size_t n = 0; n < downs.size(); ++n) {
      EXPECT_EQ(downs[n], downs[0] + n * 2 * half) << "run " << i << ", press " << n;
    }
  }
}

// Both runs hold Shift with their own punch keys: Shift never goes up while either is down.
TEST_F(BindingRunsTest, ASharedModifierStaysDownWhileAnyRunsPunchKeyIs) {
  create({Pair(kF1, 65, 70)}, "[Main]\nPShift=1\nPnchT=100\n");
  h.pressCheckKey(100);
  press(kF1);
  h.clock.advanceTo(2000);
  std::map<std::string, bool> down;
  for (const SystemEvent& event : h.keyboard.events) {
    const auto space = event.what.find(' ');
    if (space == std::string::npos) continue;
    down[event.what.substr(0, space)] = event.what.ends_with("down");
    if (event.what == "16 up") {
      EXPECT_FALSE(down["13"] || down["65"]) << "Shift up under a press at " << event.at;
    }
  }
  EXPECT_GT(times("65 down").size(), 20u);
  EXPECT_GT(times("13 down").size(), 15u);
}

// Every ending lets go of what any run holds.
TEST_F(BindingRunsTest, TheCloseReleasesWhatEveryRunHolds) {
  create({Pair(kF1, 65, 100), Pair(kF2, 1, 300)}, "[Main]\nPShift=1\nPnchT=100\n");
  h.pressCheckKey(100);
  press(kF1);
  press(kF2);
  h.clock.advanceTo(455);  // all three hold their keys
  ASSERT_TRUE(h.keyboard.keyState(65) & KeyDownBit);
  h.close();
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_EQ(runs().bindingsRunning(), 0u);
}

// A binding counts its own presses and stops by itself; the window's run goes on.
TEST_F(BindingRunsTest, ABindingsCountEndsItsRunAlone) {
  Binding three = Pair(kF1, 65, 100);
  three.settings.count = 3;
  create({three});
  h.pressCheckKey(100);
  press(kF1);
  h.clock.advanceTo(1000);
  EXPECT_EQ(times("65 down").size(), 3u);
  EXPECT_EQ(runs().bindingsRunning(), 0u);
  EXPECT_TRUE(h.running());
}

// Seen from key events, each binding takes its own check key's events.
TEST_F(BindingRunsTest, WithKeyEventsEachBindingTakesItsOwnCheckKey) {
  create({Pair(kF1, 65, 100), Pair(kF2, 66, 100)}, "", "InstantCheck=1\n");
  h.clock.advanceTo(1000);
  h.keyEvents.move(kF2, true);
  h.keyEvents.move(kF2, false);
  EXPECT_EQ(runs().runningBindingNames(), (std::vector<std::string>{"Binding2"}));
  h.clock.advanceTo(1100);
  EXPECT_EQ(times("66 down"), (std::vector<std::uint64_t>{1050}));
}

TEST(BindingRunsShown, TheStatusAndTheIconTellOfTheBindingsThatRun) {
  WindowHarness h;
  h.setConf("[Options]\nBindings=1\nTray=1\n");
  ConfIni ini(h.profile);
  WriteBindings(ini, {Pair(kF1, 65, 100, "Attack"), Pair(kF2, 66, 100)});
  h.create();
  const auto press = [&](std::int32_t key) { h.press(key); };
  press(kF1);
  EXPECT_EQ(h.pnlAct.caption(), "休止中 +1");
  ASSERT_TRUE(h.tray.shown);
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [休止中]\n+ Attack");
  press(kF2);
  h.pressCheckKey(100);
  EXPECT_EQ(h.pnlAct.caption(), "連打中 +2");
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [連打中]\n+ Attack\n+ Binding2");
  // Edit mode waits until no run is on, a binding's included.
  h.clock.advanceBy(100);
  h.pressCheckKey(100);
  h.click();
  EXPECT_TRUE(h.inputsEnabled(false));
  press(kF1);
  press(kF2);
  EXPECT_EQ(h.pnlAct.caption(), "休止中");
  EXPECT_EQ(h.tray.shown->tip, "Keyhammer [休止中]");
  h.click();
  EXPECT_TRUE(h.inputsEnabled(true));
}

// With the option off, the sections are kept but never used.
TEST(BindingRunsShown, OffTheBindingsDoNothing) {
  WindowHarness h;
  h.setConf("[Binding1]\nChkCode=112\nPncCode=65\n");
  h.create();
  h.press(kF1);
  h.clock.advanceTo(2000);
  EXPECT_TRUE(h.keyboard.events.empty());
  EXPECT_EQ(h.runs.bindingsRunning(), 0u);
  h.closeQuery();
  EXPECT_NE(h.conf().find("[Binding1]\nChkCode=112\nPncCode=65\n"), std::string::npos);
}

// Held up for 3 s (stopped, a grab, a suspended machine), every run carries on from the next
// point of its own grid: nothing of what it missed comes in a burst, and a count counts the
// presses sent. The press held over the hold-up is let go as the program goes on.
TEST_F(BindingRunsTest, AfterAHoldUpEveryRunCarriesOnOnItsGridWithoutABurst) {
  Binding counted = Pair(kF1, 65, 100);
  counted.settings.count = 10;
  create({counted, Pair(kF2, 66, 60)}, "[Main]\nPnchT=200\n");
  h.pressCheckKey(100);  // the window's run: from 80, Enter down at 180, 380, ...
  press(kF1);            // from 160: A down at 210, 310, ...
  press(kF2);            // from 240: B down at 270, 330, ...
  h.clock.advanceTo(395);
  h.clock.holdUp(3420);
  h.clock.advanceTo(5000);
  const auto after = [](std::vector<std::uint64_t> at, std::uint64_t from) {
    std::erase_if(at, [from](std::uint64_t t) { return t < from; });
    return at;
  };
  // Let go at once where held over the hold-up; then only the grid's own points.
  EXPECT_EQ(after(times("13 up"), 3420).front(), 3420u);
  EXPECT_EQ(after(times("13 down"), 3420),
            (std::vector<std::uint64_t>{3580, 3780, 3980, 4180, 4380, 4580, 4780, 4980}));
  EXPECT_EQ(after(times("65 down"), 3420),
            (std::vector<std::uint64_t>{3510, 3610, 3710, 3810, 3910, 4010, 4110, 4210}));
  EXPECT_EQ(times("65 down").size(), 10u) << "a count counts presses sent";
  std::vector<std::uint64_t> b;
  for (std::uint64_t t = 3450; t < 5000; t += 60) b.push_back(t);
  EXPECT_EQ(after(times("66 down"), 3420), b);
  EXPECT_EQ(runs().runningBindingNames(), std::vector<std::string>{"Binding2"});
}

// Runs remade (the bindings dialog's OK) while a check key is still held from the press that
// stopped a run: the remade run takes it for no new press, and a held hold run's count is not
// played again.
TEST_F(BindingRunsTest, ARemadeRunStartsOnlyAtANewPressOfItsCheckKey) {
  Binding hold = Pair(kF2, 66, 60);
  hold.settings.hold = true;
  hold.settings.count = 2;
  create({Pair(kF1, 65, 100), hold});
  press(kF1);
  h.clock.advanceBy(100);
  const RunPlan same = h.session.settings().plan(h.runs.facts());
  h.runs.use(same);  // OK without a change: waits until no run is on
  h.keyboard.userHeld.insert(kF1);
  h.keyboard.userHeld.insert(kF2);  // the hold run plays its two presses, then stays ended
  h.clock.advanceBy(500);
  EXPECT_EQ(runs().bindingsRunning(), 0u);
  h.clock.advanceBy(500);
  h.keyboard.userHeld.clear();
  h.clock.advanceBy(500);
  EXPECT_EQ(runs().bindingsRunning(), 0u);
  EXPECT_EQ(times("66 down").size(), 2u);
  press(kF1);
  EXPECT_EQ(runs().runningBindingNames(), std::vector<std::string>{"Binding1"});
}

// A request names a binding: it switches that run alone; an unknown name is no run.
TEST_F(BindingRunsTest, ARequestSwitchesTheBindingItNames) {
  create({Pair(kF1, 65, 100, "Attack"), Pair(kF2, 66, 100)});
  EXPECT_EQ(h.command(RunCommand::Start, "Attack"), RunState::Running);
  EXPECT_EQ(h.command(RunCommand::Query, "Binding2"), RunState::Paused);
  EXPECT_EQ(h.command(RunCommand::Query), RunState::Paused);
  h.clock.advanceTo(120);
  EXPECT_EQ(times("65 down"), (std::vector<std::uint64_t>{50}));
  EXPECT_EQ(h.command(RunCommand::Toggle, "attack"), std::nullopt);
  EXPECT_EQ(runs().bindingNames(), (std::vector<std::string>{"Attack", "Binding2"}));
  EXPECT_EQ(h.command(RunCommand::Stop, "Attack"), RunState::Paused);
  EXPECT_EQ(runs().bindingsRunning(), 0u);
}

}  // namespace
