#pragma once

#include <sys/types.h>

#include <chrono>

#include "guard/GuardRestarts.h"
#include "guard/HeldKeyRecord.h"

// The guard beside this program: a forked process that waits, without polling, for this one
// to end, and then releases through XTest every key the record still shows held, on a display
// connection of its own that it opens only then. A guard that ends before the program is
// noticed, reaped and started again.
class X11KeyGuard {
 public:
  // Starts the first guard: call before the display is opened and before any thread starts.
  X11KeyGuard();
  ~X11KeyGuard();
  X11KeyGuard(const X11KeyGuard&) = delete;
  X11KeyGuard& operator=(const X11KeyGuard&) = delete;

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

  HeldKeyRecord* record_;
  bool shared_ = false;
  pid_t guard_ = -1;
  int endedFd_ = -1;
  int endOfProgram_ = -1;  // the write end of the pipe the guard waits on
  std::chrono::steady_clock::time_point started_;
  GuardRestarts restarts_;
};
