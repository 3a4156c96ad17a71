// Runs beside Wine on the test display and writes a line to the file it is given for each
// bell the X server rings, as XKB reports it: the outside view of the Windows program's beeps,
// which Wine's X11 driver rings as X bells. Ends with the display.
#include <X11/XKBlib.h>
#include <X11/Xlib.h>

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  int opcode = 0, eventBase = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
  if (!XkbQueryExtension(display, &opcode, &eventBase, &error, &major, &minor)) return 1;
  XkbSelectEvents(display, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
  // The file exists once the counter listens: a reader waits for it before anything rings.
  if (std::FILE* file = std::fopen(argv[1], "a")) std::fclose(file);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type != eventBase ||
        reinterpret_cast<XkbEvent*>(&event)->any.xkb_type != XkbBellNotify) {
      continue;
    }
    if (std::FILE* file = std::fopen(argv[1], "a")) {
      std::fputs("bell\n", file);
      std::fclose(file);
    }
  }
}
