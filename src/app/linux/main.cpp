#include <FL/Fl.H>
#include <FL/x.H>
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "ui/ErrorBox.h"
#include "ui/fltk/FltkMainWindow.h"

namespace {

int g_signalPipe[2];

void OnSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const auto written = write(g_signalPipe[1], &byte, 1);
}

// SIGINT and SIGTERM take the same path as the close button, from the event loop.
void OnSignalPipe(int fd, void* window) {
  char byte;
  [[maybe_unused]] const auto read = ::read(fd, &byte, 1);
  static_cast<FltkMainWindow*>(window)->close();
}

}  // namespace

int main(int, char** argv) {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "keyhammer: cannot open the X display (is DISPLAY set?)\n");
    return 1;
  }
  fl_open_display(display);
  FltkMainWindow window(fl_display, ApplicationTitle(argv[0]));

  if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) == 0) {
    Fl::add_fd(g_signalPipe[0], FL_READ, OnSignalPipe, &window);
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
  }

  window.show();
  return Fl::run();
}
