// Every way the program or a run can end: no key is left down.
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <tuple>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"

namespace {

// Every way a run can end, at a random moment of either half, with every set of modifiers:
// afterwards no key the program pressed is down. The program releases what it holds on every
// ending it hears of; a kill or a crash leaves it to the guard.
enum class EndingKind { Heard, Dies };

using Ending = ::Ending<EndingKind, KeyhammerProcess>;

const Ending kEndings[] = {
    {"CheckKey", EndingKind::Heard,
     [](KeyhammerProcess& app) {
       keybd_event(VK_SNAPSHOT, 0, 0, 0);
       WaitFor([&] { return app.caption() == L"Keyhammer [休止中]"; }, 2000);
       keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
       Sleep(100);
     }},
    {"Close", EndingKind::Heard, [](KeyhammerProcess& app) { EXPECT_TRUE(app.closeAndWait()); }},
    {"LogOff", EndingKind::Heard,
     [](KeyhammerProcess& app) {
       DWORD_PTR agreed = 0;
       SendMessageTimeoutW(app.window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                           &agreed);
       EXPECT_EQ(agreed, TRUE);
       Sleep(100);
     }},
    {"TerminateProcess", EndingKind::Dies, [](KeyhammerProcess& app) { app.terminate(); }},
    {"Crash", EndingKind::Dies, [](KeyhammerProcess& app) { app.crash(); }},
};

class KeyhammerWineEndings : public KeyhammerWine,
                             public ::testing::WithParamInterface<std::tuple<Ending, int>> {};

TEST_P(KeyhammerWineEndings, EndingDuringARunLeavesNoKeyDown) {
  const auto& [ending, modifiers] = GetParam();
  std::ostringstream conf;
  conf << "[Main]\nPnchT=200\nPShift=" << (modifiers & 1) << "\nPCtrl=" << (modifiers >> 1 & 1)
       << "\nPAlt=" << (modifiers >> 2 & 1) << "\n";
  writeConf(conf.str());
  auto app = start();
  ASSERT_TRUE(app->window());
  ASSERT_TRUE(app->hasGuard());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return KeyDown(VK_RETURN); }, 2000));
  std::mt19937 random(static_cast<unsigned>(modifiers * 31 + std::strlen(ending.name)));
  Sleep(static_cast<DWORD>(std::uniform_int_distribution<int>(0, 200)(random)));  // either half
  const double ended = KeyRecorder::Now();
  ending.end(*app);
  if (ending.kind == EndingKind::Dies) {
    ASSERT_TRUE(app->exited(5000));
    // Released at all here, at any moment; how fast is the test of a kill while keys are held.
    EXPECT_TRUE(WaitFor([] { return !AnyPressedKeyDown(); }, 1000));
    double lastUp = ended;
    for (const auto& event : g_recorder->eventsOf({VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU})) {
      if (event.up && event.ms > lastUp) lastUp = event.ms;
    }
    RecordProperty("release_ms", std::to_string(lastUp - ended));
    std::printf("%s: last key-up %.1f ms after the end\n", ending.name, lastUp - ended);
  }
  for (int key : kPressedKeys) EXPECT_FALSE(KeyDown(key)) << key;
  // The hook sees the events a moment after the system has taken them.
  EXPECT_TRUE(WaitFor(
      [] {
        const auto enter = g_recorder->eventsOf({VK_RETURN});
        return !enter.empty() && enter.back().up;
      },
      1000));

  // After an ending the program heard of, its guard had nothing to send.
  app->terminate();
  const auto guardExit = app->guardExitCode(2000);
  ASSERT_TRUE(guardExit.has_value()) << "the guard outlived its program";
  if (ending.kind == EndingKind::Heard) {
    EXPECT_EQ(*guardExit, 0u);
  } else {
    EXPECT_TRUE(*guardExit == 0u || *guardExit == 2u) << *guardExit;
  }
}

INSTANTIATE_TEST_SUITE_P(Endings, KeyhammerWineEndings,
                         ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Range(0, 8)),
                         [](const ::testing::TestParamInfo<std::tuple<Ending, int>>& info) {
                           const int modifiers = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (modifiers & 1 ? "Shift" : "") + (modifiers & 2 ? "Ctrl" : "") +
                                  (modifiers & 4 ? "Alt" : "");
                         });

// The guard ended on its own: the program starts another, which releases the keys when the
// program is killed in turn.
TEST_F(KeyhammerWine, AGuardEndedOnItsOwnIsReplaced) {
  writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  auto app = start();
  ASSERT_TRUE(app->hasGuard());
  ASSERT_TRUE(app->killGuardAndAwaitAnother(3000)) << "no new guard";
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(VK_MENU); }, 4000));
  app->terminate();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_TRUE(WaitFor([] { return !AnyPressedKeyDown(); }, 1000)) << "the new guard did not act";
  EXPECT_EQ(app->guardExitCode(1000), std::optional<DWORD>(2));
}

}  // namespace
