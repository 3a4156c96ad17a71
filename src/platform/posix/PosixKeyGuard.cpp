#include "platform/posix/PosixKeyGuard.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <memory>
#include <new>

namespace {

// Where the guard finds the end of the pipe it waits on.
constexpr int kEndOfProgramFd = 3;

void SayUnguarded() {
  std::fprintf(stderr, "keyhammer: %s\n", UnguardedMessage);
}

// Only interrupts the guard's wait.
void OnProgramDeath(int) {}

[[noreturn]] void RunGuard(int endOfProgram, pid_t program, const HeldKeyRecord& record,
                           PosixKeyGuard::ReleaserMaker releaser) {
  prctl(PR_SET_NAME, "keyhammer-guard");
  // Nothing of the program's stays open here (a guard started later would hold its display
  // connection and its pipes): only the end of the pipe it waits on.
  if (endOfProgram != kEndOfProgramFd) dup2(endOfProgram, kEndOfProgramFd);
  syscall(SYS_close_range, kEndOfProgramFd + 1, ~0U, 0);
  const int nowhere = open("/dev/null", O_RDWR);
  for (int stream : {0, 1, 2}) dup2(nowhere, stream);
  if (nowhere > 2 && nowhere != kEndOfProgramFd) close(nowhere);
  // What a terminal sends to its whole process group is the program's to handle; the guard
  // stays until the program is gone. The program's own handlers are not the guard's.
  for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU}) {
    std::signal(signal, SIG_IGN);
  }
  std::signal(SIGTERM, SIG_DFL);
  // The second line: the kernel signals the guard when the program dies, should the pipe's
  // end ever be held open elsewhere. No restart, so the signal ends the wait.
  struct sigaction action {};
  action.sa_handler = OnProgramDeath;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGUSR1);

  char byte;
  while (getppid() == program) {
    const ssize_t result = read(kEndOfProgramFd, &byte, 1);
    if (result == 0 || (result < 0 && errno != EINTR)) break;  // the program's end closed it
  }
  _exit(static_cast<int>(ReleaseWhatTheProgramHeld(record, releaser)));
}

}  // namespace

PosixKeyGuard::PosixKeyGuard(ReleaserMaker releaser) : releaser_(releaser) {
  static HeldKeyRecord unguarded;
  void* page = mmap(nullptr, sizeof(HeldKeyRecord), PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  shared_ = page != MAP_FAILED;
  record_ = shared_ ? new (page) HeldKeyRecord() : &unguarded;
  if (!shared_ || !start()) SayUnguarded();
}

PosixKeyGuard::~PosixKeyGuard() {
  stopWatching();
  // The write end closes with the process, however it ends: the guard then finds the record
  // empty after a clean ending and ends at once.
}

bool PosixKeyGuard::start() {
  int endOfProgram[2];
  if (pipe2(endOfProgram, O_CLOEXEC) != 0) return false;
  const pid_t program = getpid();
  const pid_t guard = fork();
  if (guard == 0) RunGuard(endOfProgram[0], program, *record_, releaser_);
  close(endOfProgram[0]);
  if (guard < 0) {
    close(endOfProgram[1]);
    return false;
  }
  // The write end stays open for the guard's whole life: the system closes it at the end,
  // however the program ends.
  endOfProgram_ = endOfProgram[1];
  guard_ = guard;
  started_ = std::chrono::steady_clock::now();
  endedFd_ = static_cast<int>(syscall(SYS_pidfd_open, guard, 0));
  return true;
}

void PosixKeyGuard::stopWatching() {
  if (endedFd_ >= 0) close(endedFd_);
  endedFd_ = -1;
}

void PosixKeyGuard::restartAfterItEnded() {
  stopWatching();
  waitpid(guard_, nullptr, 0);
  close(endOfProgram_);
  endOfProgram_ = -1;
  const auto lived = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - started_);
  if (restarts_.shouldRestart(static_cast<std::uint64_t>(lived.count())) && start()) return;
  SayUnguarded();
}
