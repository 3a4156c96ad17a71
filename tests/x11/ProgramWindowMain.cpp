// A stand-in for a game: a process that makes its own top-level window, with the class and the
// title it is given, names itself by _NET_WM_PID and WM_CLIENT_MACHINE as toolkits do, prints
// the window's id, and keeps it until its standard input closes.
// Usage: keyhammer_program_window CLASS TITLE
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  const Window window =
      XCreateSimpleWindow(display, DefaultRootWindow(display), 500, 300, 200, 100, 0, 0, 0xFFFFFF);
  std::string name = argv[1], className = argv[1];
  XClassHint hint{name.data(), className.data()};
  XSetClassHint(display, window, &hint);
  XStoreName(display, window, argv[2]);
  const std::string title = argv[2];
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
                  XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(title.data()),
                  static_cast<int>(title.size()));
  // The process's number as this process sees it: in a PID namespace, not the host's.
  const unsigned long pid = static_cast<unsigned long>(getpid());
  XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
  char host[256] = {};
  gethostname(host, sizeof host - 1);
  char* hostList[] = {host};
  XTextProperty machine{};
  if (XStringListToTextProperty(hostList, 1, &machine)) {
    XSetWMClientMachine(display, window, &machine);
    XFree(machine.value);
  }
  XMapWindow(display, window);
  XSync(display, False);
  std::printf("%lu\n", window);
  std::fflush(stdout);
  char byte;
  while (read(STDIN_FILENO, &byte, 1) > 0) {
  }
  XCloseDisplay(display);
  return 0;
}
