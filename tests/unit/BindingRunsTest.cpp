#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "fakes/WindowHarness.h"

namespace {

using Events = std::vector<SystemEvent>;
constexpr std::int32_t kF1 = 112, kF2 = 113, kF3 = 114;

Binding Pair(std::int32_t checkKey, std::int32_t punchKey, std::int32_t interval,
             std::string name = "") {
  return {std::move(name), {.checkKey = checkKey, .punchKey = punchKey, .punchInterval = interval}};
}

struct BindingRunsTest : ::testing::Test {
  WindowHarness h;

  // The window made with these settings, the bindings' option on and these bindings stored.
  void create(const std::vector<Binding>& bindings, const std::string& main = "",
              const std::string& options = "") {
    h.setConf(main + "[Options]\nBindings=1\n" + options);
    ConfIni ini(h.profile);
    WriteBindings(ini, bindings);
    h.create();
  }
  const BindingRuns& runs() const { return h.window.bindings(); }
  void press(std::int32_t key, std::uint64_t holdFor = 100) {
    h.keyboard.userHeld.insert(key);
    h.clock.advanceBy(holdFor);
    h.keyboard.userHeld.erase(key);
  }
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
  EXPECT_EQ(runs().running(), 2u);
  EXPECT_EQ(runs().runningNames(), (std::vector<std::string>{"Attack", "Binding2"}));
  h.clock.advanceTo(400);
  press(kF1);  // Attack stops at the scan at 480
  h.clock.advanceTo(1300);

  EXPECT_EQ(times("65 down"), (std::vector<std::uint64_t>{210, 310, 410}));
  EXPECT_EQ(times("65 up"), (std::vector<std::uint64_t>{260, 360, 460, 480}));
  std::vector<std::uint64_t> b;
  for (std::uint64_t t = 270; t < 1300; t += 60) b.push_back(t);
  EXPECT_EQ(times("66 down"), b) << "the other binding's grid is where it was";
  EXPECT_EQ(times("13 down"), (std::vector<std::uint64_t>{480, 1280}));
  EXPECT_EQ(runs().runningNames(), (std::vector<std::string>{"Binding2"}));
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

// Eight runs at eight rhythms, started at different times: each keeps its own grid exactly,
// and stopping half of them moves none of the others'.
TEST_F(BindingRunsTest, EightRunsEachKeepTheirGrid) {
  std::vector<Binding> eight;
  for (int i = 0; i < 8; ++i) eight.push_back(Pair(112 + i, 65 + i, 20 + 10 * i));
  create(eight);
  for (int i = 0; i < 8; ++i) press(112 + i, 90);  // each seen by its run's next scan
  EXPECT_EQ(runs().running(), 8u);
  h.clock.advanceTo(1000);
  for (int i = 0; i < 8; i += 2) press(112 + i, 100);
  EXPECT_EQ(runs().running(), 4u);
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
  h.closeQuery();
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_EQ(runs().running(), 0u);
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
  EXPECT_EQ(runs().running(), 0u);
  EXPECT_TRUE(h.tmrPuncher.enabled());
}

// Seen from key events, each binding takes its own check key's events.
TEST_F(BindingRunsTest, WithKeyEventsEachBindingTakesItsOwnCheckKey) {
  create({Pair(kF1, 65, 100), Pair(kF2, 66, 100)}, "", "InstantCheck=1\n");
  h.clock.advanceTo(1000);
  h.keyEvents.move(kF2, true);
  h.keyEvents.move(kF2, false);
  EXPECT_EQ(runs().runningNames(), (std::vector<std::string>{"Binding2"}));
  h.clock.advanceTo(1100);
  EXPECT_EQ(times("66 down"), (std::vector<std::uint64_t>{1050}));
}

TEST_F(BindingRunsTest, TheStatusAndTheIconTellOfTheBindingsThatRun) {
  create({Pair(kF1, 65, 100, "Attack"), Pair(kF2, 66, 100)}, "", "Tray=1\n");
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
TEST_F(BindingRunsTest, OffTheBindingsDoNothing) {
  h.setConf("[Binding1]\nChkCode=112\nPncCode=65\n");
  h.create();
  press(kF1);
  h.clock.advanceTo(2000);
  EXPECT_TRUE(h.keyboard.events.empty());
  EXPECT_EQ(runs().running(), 0u);
  h.handle(&TfrmMain::FormCloseQuery);
  EXPECT_NE(h.conf().find("[Binding1]\nChkCode=112\nPncCode=65\n"), std::string::npos);
}

// A request names a binding: it switches that run alone; an unknown name gets the names there
// are.
TEST_F(BindingRunsTest, ARequestSwitchesTheBindingItNames) {
  create({Pair(kF1, 65, 100, "Attack"), Pair(kF2, 66, 100)});
  const auto ask = [&](RemoteVerb verb, const std::string& name) {
    RemoteResult result;
    h.run([&] { result = h.window.RemoteCommand(RemoteAsk{verb, name}); });
    return result;
  };
  EXPECT_EQ(ask(RemoteVerb::Start, "Attack").state, RunState::Running);
  EXPECT_EQ(ask(RemoteVerb::Query, "Binding2").state, RunState::Paused);
  EXPECT_EQ(ask(RemoteVerb::Query, "").state, RunState::Paused);
  h.clock.advanceTo(120);
  EXPECT_EQ(times("65 down"), (std::vector<std::uint64_t>{50}));
  const RemoteResult unknown = ask(RemoteVerb::Toggle, "attack");
  EXPECT_FALSE(unknown.state);
  EXPECT_EQ(unknown.bindings, (std::vector<std::string>{"Attack", "Binding2"}));
  EXPECT_EQ(ask(RemoteVerb::Stop, "Attack").state, RunState::Paused);
  EXPECT_EQ(runs().running(), 0u);
}

struct FaultCase {
  const char* what;
  std::vector<Binding> bindings;
  std::vector<BindingFault> faults;
};

TEST(BindingFaults, WhichBindingsMayRun) {
  using enum BindingFault;
  // The window: Print Screen (44) switches Enter (13) with Shift.
  const WindowPair window{44, 13, {.shift = true}};
  Binding noPunch{"", {.checkKey = kF1}};
  Binding noCheck{"", {.punchKey = 65}};
  const FaultCase cases[] = {
      {"two that may", {Pair(kF1, 65, 100), Pair(kF2, 66, 100)}, {Usable, Usable}},
      {"incomplete", {noPunch, noCheck}, {Incomplete, Incomplete}},
      {"the window's check key", {Pair(44, 65, 100)}, {CheckKeyTaken}},
      {"an earlier binding's", {Pair(kF1, 65, 100), Pair(kF1, 66, 100)}, {Usable, CheckKeyTaken}},
      {"an incomplete binding takes none", {noPunch, Pair(kF1, 66, 100)}, {Incomplete, Usable}},
      {"the window's punch key", {Pair(13, 65, 100)}, {CheckKeyPressed}},
      {"the window's Shift, by either side", {Pair(160, 65, 100)}, {CheckKeyPressed}},
      {"its own punch key", {Pair(kF1, kF1, 100)}, {CheckKeyPressed}},
      {"a later binding's punch key",
       {Pair(kF1, 65, 100), Pair(kF2, kF1, 100)},
       {CheckKeyPressed, Usable}},
      {"a binding's own Ctrl",
       {{"", {.checkKey = 17, .punchKey = 65, .ctrl = true}}},
       {CheckKeyPressed}},
      {"a taken key counts once",
       {Pair(kF3, 65, 100), Pair(kF3, 66, 100), Pair(kF3, 67, 100)},
       {Usable, CheckKeyTaken, CheckKeyTaken}},
  };
  for (const FaultCase& c : cases) {
    EXPECT_EQ(BindingFaults(c.bindings, window), c.faults) << c.what;
  }
}

}  // namespace
