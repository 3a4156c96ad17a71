#pragma once

#include <windows.h>

#include <chrono>
#include <cstdint>
#include <optional>

#include "guard/GuardRestarts.h"
#include "guard/HeldKeyRecord.h"

// The guard is this same executable started in a guard role, so the program stays one file
// that runs alone. Only the program starts a guard: the role's command line carries two
// inherited handles, the program's process and the record's shared section.

// The guard role: waits, without polling, for the program's process to end, releases every key
// the record still shows held, and gives the guard's exit code. The handles are the values the
// program passed; none where one did not read.
int RunKeyGuard(std::optional<std::uint64_t> program, std::optional<std::uint64_t> section);

// The program's side: starts the guard beside it, and a new one when it ends before the
// program does.
class Win32KeyGuard {
 public:
  Win32KeyGuard();
  ~Win32KeyGuard();
  Win32KeyGuard(const Win32KeyGuard&) = delete;
  Win32KeyGuard& operator=(const Win32KeyGuard&) = delete;

  // The record to keep true: in a section shared with the guard, or in this process alone when
  // the section could not be made.
  HeldKeyRecord& record() { return *record_; }
  // Signalled once the guard has ended; null while none runs.
  HANDLE guardProcess() const { return guard_; }
  // The guard has ended: starts a new one while the restart rule allows. When no guard runs
  // any more, says so once where a debugger or DebugView sees it (the program has no console).
  void restartAfterItEnded();

 private:
  bool start();

  HeldKeyRecord* record_;
  HANDLE section_ = nullptr;  // inheritable, passed to each guard
  HANDLE self_ = nullptr;     // this process, inheritable, for the guard to wait on
  HANDLE guard_ = nullptr;
  std::chrono::steady_clock::time_point started_;
  GuardRestarts restarts_;
};
