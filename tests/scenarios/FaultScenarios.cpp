// What a fault hunt found where runs meet each other and the system, each as a user meets it.
#include <cstdio>
#include <future>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"

namespace {

// The times (the system's own) of the key's presses that came after this moment; a key held
// while the program is held up repeats (an X server's autorepeat), which is no press of it.
std::vector<double> DownsAfter(const std::vector<RecordedKey>& events, double moment) {
  std::vector<double> downs;
  bool down = false;
  for (const RecordedKey& event : events) {
    if (!event.up && !down && event.ms > moment) downs.push_back(event.stampMs);
    down = !event.up;
  }
  return downs;
}

// Killed while the punch key and every modifier are down: the guard releases them at once, a
// new program and guard each of three times.
TEST_F(Scenario, KilledHoldingKeysTheGuardReleasesThemAtOnce) {
  d.writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  std::vector<double> delays;
  for (int round = 0; round < 3; ++round) {
    auto app = start();
    ASSERT_TRUE(app->started());
    PressCheckKey(*app);
    ASSERT_TRUE(WaitFor([&] { return d.isDown(kAlt); }, 4000));
    const double killed = d.now();
    app->kill();
    ASSERT_TRUE(app->exited(5000));
    EXPECT_TRUE(WaitFor([&] { return !AnyDown({kEnter, kShift, kCtrl, kAlt}); }, 1000));
    ExpectGuardReleased(*app);
    // The desktop has taken the key-ups; the recorder hears of them a little later.
    const auto keys = {kEnter, kShift, kCtrl, kAlt};
    EXPECT_TRUE(WaitFor(
        [&] {
          const auto events = recorded(keys);
          return !events.empty() && events.back().up;
        },
        500));
    const auto events = recorded(keys);
    ASSERT_FALSE(events.empty());
    delays.push_back(events.back().ms - killed);
  }
  std::ostringstream figures;
  for (double delay : delays) figures << delay << " ";
  RecordProperty("release_after_kill_ms", figures.str());
  std::printf("last key-up after the kill (ms): %s\n", figures.str().c_str());
}

// The guard killed on its own: the program starts another, which releases the keys when the
// program is killed in turn.
TEST_F(Scenario, AGuardKilledOnItsOwnIsReplaced) {
  d.writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(app->killGuardAndAwaitAnother(3000)) << "no new guard, or the old one left behind";
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return d.isDown(kAlt); }, 4000));
  app->kill();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_TRUE(WaitFor(
      [&] {
        return !AnyDown({kEnter, kShift, kCtrl, kAlt});
      },
      1000))
      << "the new guard did not act";
  ExpectGuardReleased(*app);
}

// Held up for 3 s (a stop, a grab, a suspended machine), every run carries on from the next
// point of its own grid: none of the presses it missed comes in a burst, and a count counts
// the presses sent.
TEST_F(Scenario, AHeldUpProgramCarriesOnWithoutABurst) {
  d.writeConf(
      "[Main]\nPnchT=200\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=100\nCount=10\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  d.press(kF1, false);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 1; }, 3000)) << "the binding did not start";
  d.press(kF1, true);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 2 && DownsOf(kEnter) >= 2; }, 3000));
  app->holdUp(3000);
  const double resumed = d.now();
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 10; }, 3000)) << "the count is not played out";
  d.sleep(800);
  for (const auto& [key, cycle] : {std::pair{kEnter, 200.0}, std::pair{kA, 100.0}}) {
    const std::vector<double> downs = DownsAfter(recorded({key}), resumed - 3000);
    for (std::size_t i = 1; i < downs.size(); ++i) {
      EXPECT_GT(downs[i] - downs[i - 1], cycle / 2) << "a burst of " << key << " at press " << i;
    }
  }
  EXPECT_EQ(DownsOf(kA), 10u) << "a count counts presses sent, not periods passed";
  EXPECT_FALSE(d.isDown(kA));
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kEnter); }, 1000));
}

// A binding that would press the window's check key would switch the window's run on and off:
// it never runs, and the window's check key works as ever.
TEST_F(Scenario, ABindingThatWouldPressTheWindowsCheckKeyNeverRuns) {
  d.writeConf("[Options]\nBindings=1\n[Binding1]\nChkCode=112\nPncCode=44\nPnchT=100\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  d.press(kF1, false);
  d.sleep(300);
  d.press(kF1, true);
  d.sleep(300);
  EXPECT_EQ(DownsOf(kPrintScreen), 0u) << "the binding pressed Print Screen";
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  ExpectStatus(*app, "休止中");
  EXPECT_EQ(d.command({"--status", "Binding1"}).status, 2) << "a refused binding is no run";
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]");
  d.sleep(300);  // a scan tick sees the check key up before the next press counts
  PressCheckKey(*app);
}

// Runs remade while a binding's run is on (here by a switch of the menu that may change during
// a run) are put to use once it stops: the check key still held from the press that stopped it
// is no new press, so the run does not start again.
TEST_F(Scenario, AStoppedBindingStaysStoppedWhenTheRunsAreRemade) {
  d.writeConf(
      "[Main]\nPncCode=145\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=145\nPnchT=100\nPShift=0\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  d.press(kF1, false);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kScrollLock) >= 1; }, 3000));
  d.press(kF1, true);
  app->chooseOption(Option::Quiet, true);
  ASSERT_TRUE(WaitFor([&] { return d.readConf().find("Quiet=1") != std::string::npos; }, 2000))
      << d.readConf();
  d.press(kF1, false);
  const std::size_t presses = DownsOf(kScrollLock);
  ASSERT_TRUE(WaitFor(
      [&] {
        return d.command({"--status", "Binding1"}).out == "paused\n";
      },
      2000))
      << "the binding did not stop";
  d.sleep(150);
  d.press(kF1, true);
  d.sleep(700);
  EXPECT_EQ(d.command({"--status", "Binding1"}).out, "paused\n") << "it started again";
  EXPECT_LE(DownsOf(kScrollLock), presses + 1);
  EXPECT_FALSE(d.isDown(kScrollLock));
}

// A settings file that starts with a UTF-8 byte-order mark, as Notepad writes one: its first
// section reads, and the mark is still there after the program writes.
TEST_F(Scenario, ASettingsFileWithAByteOrderMarkReadsAndKeepsIt) {
  const std::string bom = "\xEF\xBB\xBF";
  d.writeConf(bom + "[Options]\r\nBindings=1\r\n[Binding1]\r\nChkCode=112\r\nPncCode=65\r\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  d.press(kF1, false);
  EXPECT_TRUE(WaitFor([&] { return DownsOf(kA) >= 1; }, 3000)) << "the first section was lost";
  d.press(kF1, true);
  ASSERT_TRUE(WaitFor([&] { return d.command({"--stop", "Binding1"}).status == 0; }, 2000));
  app->requestClose();
  ASSERT_TRUE(app->exited(5000));
  const std::string conf = d.readConf();
  EXPECT_TRUE(conf.starts_with(bom + "[Options]\nBindings=1\n")) << conf;
  EXPECT_NE(conf.find("Top="), std::string::npos) << conf;
}

// Fifty requests in the same instant: each is answered.
TEST_F(Scenario, FiftyCommandsAtOnceAreEachAnswered) {
  auto app = start();
  ASSERT_TRUE(app->started());
  std::vector<std::future<CommandRun>> runs;
  for (int i = 0; i < 50; ++i) {
    runs.push_back(std::async(std::launch::async, [&] { return d.command({"--status"}); }));
  }
  int answered = 0;
  for (auto& run : runs) {
    const CommandRun ran = run.get();
    EXPECT_EQ(ran.status, 0) << ran.err;
    answered += ran.out == "paused\n";
  }
  EXPECT_EQ(answered, 50);
}

}  // namespace
