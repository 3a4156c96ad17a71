/*
 * Turns signals into bytes on one process-wide pipe: a handler writes the signal's number, and
 * take() reads one number back outside the handler. The pipe is made before the handlers are
 * installed, so none of them runs without a descriptor to write to.
 */
#include "platform/posix/PosixSignalPipe.h"

#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace {

int g_pipe[2] = {-1, -1};
volatile std::sig_atomic_t g_endingsReceived = 0;

void OnEndingSignal(int signal) {
  g_endingsReceived = g_endingsReceived + 1;
  // _exit skips destructors and atexit work, which must not run inside a handler. SIGINT, number
  // 2, gives status 130.
  if (g_endingsReceived > 1) _exit(128 + signal);
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
}

// SIGSTOP cannot be caught: nothing can release keys before it.
void OnStopSignal(int) {
  const char byte = SIGTSTP;
  [[maybe_unused]] const auto written = write(g_pipe[1], &byte, 1);
}

}  // namespace

PosixSignalPipe::PosixSignalPipe() {
  // Non-blocking at both ends: a full pipe must not hang a handler, and take() must return 0 at
  // once when no byte waits.
  if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    g_pipe[0] = g_pipe[1] = -1;
    return;
  }
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  action.sa_flags = SA_RESTART;  // Xlib's own calls are not to see EINTR
  sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  action.sa_handler = OnStopSignal;
  sigaction(SIGTSTP, &action, nullptr);
}

int PosixSignalPipe::fd() const {
  return g_pipe[0];
}

int PosixSignalPipe::take() {
  char signal = 0;
  if (g_pipe[0] < 0 || read(g_pipe[0], &signal, 1) != 1) return 0;
  return signal;
}
