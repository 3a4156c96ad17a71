#include "platform/x11/X11KeyGuard.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <new>

#include "guard/KeyGuard.h"

namespace {

class XTestReleaser : public KeyReleaser {
 public:
  static std::unique_ptr<KeyReleaser> Open() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return nullptr;
    return std::make_unique<XTestReleaser>(display);
  }
  explicit XTestReleaser(Display* display) : display_(display) {}
  ~XTestReleaser() override {
    // A round trip: the server has taken every key-up before the guard is gone.
    XSync(display_, False);
    XCloseDisplay(display_);
  }
  XTestReleaser(const XTestReleaser&) = delete;
  XTestReleaser& operator=(const XTestReleaser&) = delete;

  void release(std::uint8_t key) override { XTestFakeKeyEvent(display_, key, False, CurrentTime); }

 private:
  Display* display_;
};

// Only interrupts the guard's wait.
void OnProgramDeath(int) {}

[[noreturn]] void RunGuard(int endOfProgram, pid_t program, const HeldKeyRecord& record) {
  prctl(PR_SET_NAME, "keyhammer-guard");
  // What a terminal sends to its whole process group is the program's to handle; the guard
  // stays until the program is gone.
  for (int signal : {SIGINT, SIGQUIT, SIGHUP, SIGTSTP, SIGTTIN, SIGTTOU})
    std::signal(signal, SIG_IGN);
  const int nowhere = open("/dev/null", O_RDWR);
  for (int stream : {0, 1, 2}) dup2(nowhere, stream);
  // The second line: the kernel signals the guard when the program dies, should the pipe's
  // end ever be held open elsewhere. No restart, so the signal ends the wait.
  struct sigaction action {};
  action.sa_handler = OnProgramDeath;
  sigemptyset(&action.sa_mask);
  sigaction(SIGUSR1, &action, nullptr);
  prctl(PR_SET_PDEATHSIG, SIGUSR1);

  char byte;
  while (getppid() == program) {
    const ssize_t result = read(endOfProgram, &byte, 1);
    if (result == 0 || (result < 0 && errno != EINTR)) break;  // the program's end closed it
  }
  _exit(static_cast<int>(ReleaseWhatTheProgramHeld(record, XTestReleaser::Open)));
}

}  // namespace

HeldKeyRecord& StartKeyGuard() {
  static HeldKeyRecord unguarded;
  void* page = mmap(nullptr, sizeof(HeldKeyRecord), PROT_READ | PROT_WRITE,
                    MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (page == MAP_FAILED) return unguarded;
  auto* record = new (page) HeldKeyRecord();
  int endOfProgram[2];
  if (pipe2(endOfProgram, O_CLOEXEC) != 0) return *record;
  const pid_t program = getpid();
  const pid_t guard = fork();
  if (guard == 0) {
    close(endOfProgram[1]);
    RunGuard(endOfProgram[0], program, *record);
  }
  close(endOfProgram[0]);
  // The write end stays open for the program's whole life: the system closes it at the end,
  // however the program ends.
  if (guard < 0) close(endOfProgram[1]);
  return *record;
}
