// A varied rhythm and a run without beeps, as a game and the X server Wine draws on see them.
#include <fstream>
#include <string>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"

namespace {

// Jitter=20 at P = 100: presses off the grid by up to 10 ms either way, lengths 50 +- 10 ms.
TEST_F(KeyhammerWine, AVariedRhythmStraysAroundAnExactMean) {
  writeConf("[Main]\nPnchT=100\n[Options]\nJitter=20\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({VK_RETURN}).size() >= 80; }, 10000));
  const double stopped = KeyRecorder::Now();  // the stop may cut its press short
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 1000));
  const Presses presses = PressesIn(Before(stopped, g_recorder->eventsOf({VK_RETURN})));
  ASSERT_GE(presses.cycles.size(), 39u);
  ExpectVariedRhythm(presses, 100.0, 20.0, 40.0);
  EXPECT_TRUE(app->closeAndWait());
}

// The bells the X server has rung, as the counter beside Wine writes them.
int Bells() {
  std::ifstream file(g_workRoot / "bells");
  int bells = 0;
  for (std::string line; std::getline(file, line);) ++bells;
  return bells;
}

// Wine rings MessageBeep as an X bell. Without the option a start and a run's end each ring
// it; with it neither does. The program's bells reach the server in order, so the loud start
// after the quiet ones is the proof that nothing came before it. Each run is a single press,
// ended by its count.
TEST_F(KeyhammerWine, NoBeepsSilencesTheStartAndTheStop) {
  ASSERT_TRUE(WaitFor([] { return fs::exists(g_workRoot / "bells"); }, 5000)) << "no counter";
  writeConf("[Main]\nPncCode=145\nPnchT=100\n[Options]\nQuiet=1\nCount=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  // An earlier test's program rang its last bell before it exited, long before this one
  // started: counted by now.
  const int before = Bells();
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 2000));
  ChooseFromSystemMenu(*app, kQuietItem);
  ASSERT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Quiet"] == "0"; }, 2000));
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 2000));
  EXPECT_TRUE(WaitFor([&] { return Bells() >= before + 2; }, 3000)) << "no bell heard at all";
  EXPECT_EQ(Bells(), before + 2) << "the quiet start or end rang";
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
