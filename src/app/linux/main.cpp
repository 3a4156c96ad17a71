#include <FL/Fl.H>
#include <FL/x.H>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "platform/x11/X11KeyGuard.h"
#include "ui/ErrorBox.h"
#include "ui/fltk/FltkMainWindow.h"

namespace {

int g_signalPipe[2];
FltkMainWindow* g_window = nullptr;
volatile std::sig_atomic_t g_signalsReceived = 0;

// The first signal asks for the close; a second one while the close is under way ends the
// program at once, and the guard releases whatever it still held.
void OnSignal(int signal) {
  g_signalsReceived = g_signalsReceived + 1;
  if (g_signalsReceived > 1) _exit(128 + signal);
  const char byte = 1;
  [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

// SIGINT, SIGTERM and SIGHUP take the close path from the event loop, with nobody there to
// click an error box away.
void OnSignalPipe(int fd, void* window) {
  char byte;
  [[maybe_unused]] const auto read = ::read(fd, &byte, 1);
  static_cast<FltkMainWindow*>(window)->closeUnattended();
}

// Xlib calls this when the display connection is gone (the session ended, the server went
// away); it must not return.
int OnLostConnection(Display*) {
  if (g_window) g_window->connectionLost();
  _exit(1);
}

}  // namespace

int main(int, char** argv) {
  // Before the display is opened and before any thread: the guard is a fork of this process.
  HeldKeyRecord& heldKeys = StartKeyGuard();
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "keyhammer: cannot open the X display (is DISPLAY set?)\n");
    return 1;
  }
  fl_open_display(display);
  FltkMainWindow window(fl_display, heldKeys, ApplicationTitle(argv[0]));
  g_window = &window;
  XSetIOErrorHandler(OnLostConnection);

  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    Fl::add_fd(g_signalPipe[0], FL_READ, OnSignalPipe, &window);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    action.sa_flags = SA_RESTART;  // Xlib's own calls are not to see EINTR
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) sigaction(signal, &action, nullptr);
  }

  window.show();
  return Fl::run();
}
