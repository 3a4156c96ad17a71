// Runs beside Wine on the test display, where no window manager runs: it sets the ICCCM
// WM_STATE of each top-level window as the window is mapped and unmapped, as every window
// manager does, and nothing else (no frame, no move, no focus). Wine waits up to 2 s for that
// state each time it hides a window; without it every window of every test would take 2 s to
// go away. Ends with the display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  // A window may be gone before its state is set.
  XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  const Atom wmState = XInternAtom(display, "WM_STATE", False);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  const auto setState = [&](Window window, long state) {
    long value[2] = {state, 0};  // the state, no icon window
    XChangeProperty(display, window, wmState, wmState, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(value), 2);
    XFlush(display);
  };
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapNotify && !event.xmap.override_redirect) {
      setState(event.xmap.window, NormalState);
    } else if (event.type == UnmapNotify) {
      setState(event.xunmap.window, WithdrawnState);
    }
  }
}
