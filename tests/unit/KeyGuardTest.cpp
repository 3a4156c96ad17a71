/*
 * Checks the guard that lets go of keys and buttons a program left pressed when it ended. A
 * HeldKeyRecord notes each press before it is sent and each release after, in memory that another
 * process can read. ReleaseWhatTheProgramHeld reads that record, connects to the system if
 * something is still held, and releases it through a KeyReleaser. GuardRestarts limits how often a
 * guard that keeps dying is started again.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <new>
#include <string>
#include <vector>

#include "guard/GuardRestarts.h"
#include "guard/HeldKeyRecord.h"
#include "guard/KeyGuard.h"

namespace {

// Writes into a vector owned by the test, because the releaser itself is handed over in a
// unique_ptr and may be gone when the results are compared. The vector must outlive it.
class RecordingReleaser : public KeyReleaser {
 public:
  explicit RecordingReleaser(std::vector<std::string>& released) : released_(released) {}
  void release(std::uint8_t key) override { released_.push_back("key " + std::to_string(key)); }
  void releaseButton(std::uint8_t button) override {
    released_.push_back("button " + std::to_string(button));
  }

 private:
  std::vector<std::string>& released_;
};

TEST(HeldKeyRecordTest, HoldsAKeyFromBeforeItsPressUntilAfterItsRelease) {
  HeldKeyRecord record;
  EXPECT_TRUE(record.empty());
  record.willPress(36);
  record.willPress(50);
  // 255 and 0 are the ends of the 8-bit key range. The held keys come back in ascending order, not
  // in the order pressed.
  record.willPress(255);
  record.willPress(0);
  record.released(50);
  EXPECT_FALSE(record.empty());
  EXPECT_EQ(record.heldKeys(), (std::vector<std::uint8_t>{0, 36, 255}));
  for (std::uint8_t key : {0, 36, 255}) record.released(key);
  EXPECT_TRUE(record.empty());
}

// The guard reads the page after the program is gone, whatever killed it.
TEST(HeldKeyRecordTest, APageSharedWithAnotherProcessShowsWhatAKilledWriterHeld) {
  // MAP_SHARED lets the parent see the child's writes. With a private mapping the child would
  // change its own copy and the parent's record would stay empty.
  void* page = mmap(nullptr, sizeof(HeldKeyRecord), PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  ASSERT_NE(page, MAP_FAILED);
  // Built in the page before the fork, so both processes use the same object at the same address.
  auto* record = new (page) HeldKeyRecord();
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t writer = fork();
  if (writer == 0) {
    record->willPress(36);
    record->willPress(50);
    record->released(36);
    // Sent after the last change to the record, so the parent's read returns once the record is
    // complete and the kill can't come too early.
    [[maybe_unused]] const auto written = write(ready[1], "x", 1);
    pause();
    _exit(0);
  }
  char byte;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  kill(writer, SIGKILL);
  // Waits until the writer is really gone, so the record is read as a guard would find it and no
  // zombie process remains.
  waitpid(writer, nullptr, 0);
  EXPECT_EQ(record->heldKeys(), std::vector<std::uint8_t>{50});
  munmap(page, sizeof(HeldKeyRecord));
}

struct GuardCase {
  const char* name;
  std::vector<std::uint8_t> heldKeys, heldButtons;
  bool systemReachable;
  GuardOutcome outcome;
  bool connects;
  std::vector<std::string> released;
};

void PrintTo(const GuardCase& c, std::ostream* out) {
  *out << c.name;
}

class KeyGuardTest : public ::testing::TestWithParam<GuardCase> {};

TEST_P(KeyGuardTest, ReachesTheSystemOnlyWhenAKeyIsLeftHeld) {
  const GuardCase& c = GetParam();
  HeldKeyRecord record;
  for (std::uint8_t key : c.heldKeys) record.willPress(key);
  for (std::uint8_t button : c.heldButtons) record.willPressButton(button);
  int connections = 0;
  std::vector<std::string> released;
  // The connection is counted inside the factory, which shows whether it was called at all. A null
  // releaser stands for a system that can't be reached.
  const GuardOutcome outcome = ReleaseWhatTheProgramHeld(record, [&] {
    ++connections;
    return c.systemReachable ? std::make_unique<RecordingReleaser>(released) : nullptr;
  });
  EXPECT_EQ(outcome, c.outcome);
  EXPECT_EQ(connections, c.connects ? 1 : 0);
  EXPECT_EQ(released, c.released);
}

// Releases go in ascending key order, then buttons: 36, 50, 37, 64 pressed gives 36, 37, 50, 64.
// With nothing held the outcome is NothingHeld even when the system is unreachable, since no
// connection is tried.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeyGuardTest,
    ::testing::Values(
        GuardCase{"CleanEnding", {}, {}, true, GuardOutcome::NothingHeld, false, {}},
        GuardCase{"CleanEndingNoDisplay", {}, {}, false, GuardOutcome::NothingHeld, false, {}},
        GuardCase{"KilledHoldingEnterAndModifiers",
                  {36, 50, 37, 64},
                  {},
                  true,
                  GuardOutcome::Released,
                  true,
                  {"key 36", "key 37", "key 50", "key 64"}},
        GuardCase{"KilledHoldingTheLeftButtonWithShift",
                  {50},
                  {1},
                  true,
                  GuardOutcome::Released,
                  true,
                  {"key 50", "button 1"}},
        GuardCase{
            "KilledHoldingAButtonAlone", {}, {9}, true, GuardOutcome::Released, true, {"button 9"}},
        GuardCase{
            "KilledButDisplayGone", {36}, {}, false, GuardOutcome::SystemUnreachable, true, {}}),
    [](const ::testing::TestParamInfo<GuardCase>& info) { return info.param.name; });

TEST(GuardRestartsTest, ThreeInARowThenNoMoreUnlessAGuardLivedAMinute) {
  GuardRestarts restarts;
  EXPECT_TRUE(restarts.shouldRestart(100));
  EXPECT_TRUE(restarts.shouldRestart(5));
  // One millisecond short of a minute still counts as a short life, so this uses up the third
  // restart.
  EXPECT_TRUE(restarts.shouldRestart(59'999));
  EXPECT_FALSE(restarts.shouldRestart(5)) << "a fourth in a row";
  EXPECT_FALSE(restarts.shouldRestart(5));

  GuardRestarts healthy;
  for (int i = 0; i < 10; ++i) {
    EXPECT_TRUE(healthy.shouldRestart(60'000)) << i;  // each lived a minute
  }
  // The restart after a full minute is itself the first of a new row of three, so two short lives
  // are still allowed and the third is refused.
  EXPECT_TRUE(healthy.shouldRestart(10));
  EXPECT_TRUE(healthy.shouldRestart(10));
  EXPECT_FALSE(healthy.shouldRestart(10));
}

}  // namespace
