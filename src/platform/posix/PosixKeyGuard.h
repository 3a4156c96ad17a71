#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>

#include "guard/GuardRestarts.h"
#include "guard/HeldKeyRecord.h"
#include "guard/KeyGuard.h"

// The guard beside this program: a forked process that waits, without polling, for this one
// to end, and then releases every key the record still shows held, on a connection to the
// system of its own (the input backend's releaser) that it opens only then. A guard that ends
// before the program is noticed, reaped and started again.
class PosixKeyGuard {
 public:
  // Opens the releaser's connection in the guard; must be safe to call in a forked child.
  using ReleaserMaker = std::unique_ptr<KeyReleaser> (*)();

  // Starts the first guard: call before any thread starts.
  explicit PosixKeyGuard(ReleaserMaker releaser);
  ~PosixKeyGuard();
  PosixKeyGuard(const PosixKeyGuard&) = delete;
  PosixKeyGuard& operator=(const PosixKeyGuard&) = delete;

  // The record to keep true: in a page shared with the guard, or in this process alone when
  // the page could not be made.
  HeldKeyRecord& record() { return *record_; }
  // Readable once the guard has ended; -1 while none runs.
  int endedFd() const { return endedFd_; }
  // The guard has ended: reaps it and starts a new one while the restart rule allows. When no
  // guard runs any more, says so once on standard error.
  void restartAfterItEnded();

 private:
  bool start();
  void stopWatching();

  ReleaserMaker releaser_;
  HeldKeyRecord* record_;
  bool shared_ = false;
  pid_t guard_ = -1;
  int endedFd_ = -1;
  int endOfProgram_ = -1;  // the write end of the pipe the guard waits on
  std::chrono::steady_clock::time_point started_;
  GuardRestarts restarts_;
};
