/*
 * Fakes key and button input through XTest, reads back what the server holds down, and finds
 * windows by title. Pressing a virtual key uses the first keycode listed for it, while asking
 * whether it is down tests them all. Callers pass in the open connection each time; the only state
 * left behind is Xlib's error handler.
 */
#include "XDisplayAccess.h"

#include <X11/extensions/XTest.h>

#include <cstdio>

#include "keys/XKeycodes.h"

void IgnoreErrorsAboutVanishedWindows() {
  // Xlib keeps one handler per process, so this covers every connection. Its return value is
  // ignored: other errors are printed and the program runs on.
  XSetErrorHandler([](Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) return 0;
    char text[256];
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s (request %d)\n", text, error->request_code);
    return 0;
  });
}

unsigned XKeycodeOf(int virtualKey) {
  // The virtual key must have a keycode, since front() needs a list that isn't empty.
  return XKeycodesOfVirtualKey(virtualKey).front();
}

void PressKey(Display* display, int virtualKey, bool up) {
  XTestFakeKeyEvent(display, XKeycodeOf(virtualKey), up ? False : True, CurrentTime);
  // Without the flush the event could sit in Xlib's output buffer. This doesn't wait for the
  // server to process it.
  XFlush(display);
}

bool KeyDown(Display* display, int virtualKey) {
  char keys[32];
  XQueryKeymap(display, keys);
  for (unsigned keycode : XKeycodesOfVirtualKey(virtualKey)) {
    // The map holds one bit per keycode: keycode 38 is bit 6 of byte 4.
    if ((keys[keycode / 8] >> (keycode % 8)) & 1) return true;
  }
  return false;
}

void PressButton(Display* display, unsigned button, bool up) {
  XTestFakeButtonEvent(display, button, up ? False : True, CurrentTime);
  XFlush(display);
}

bool ButtonDown(Display* display, unsigned button) {
  Window root, child;
  int rootX, rootY, x, y;
  unsigned mask = 0;
  XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
  // Button 3 shifts Button1Mask left by 2, which gives Button3Mask.
  return (mask & (Button1Mask << (button - 1))) != 0;
}

std::string WindowName(Display* display, Window window) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  std::string name;
  // The length counts 32-bit units, so at most 4096 bytes of the title are read. A window without
  // this property gets an empty name.
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024,
                         False, XInternAtom(display, "UTF8_STRING", False), &type, &format, &count,
                         &after, &data) == Success &&
      data) {
    name.assign(reinterpret_cast<char*>(data), count);
    XFree(data);
  }
  return name;
}

namespace {

// A window manager puts each top-level window into a frame of its own, a level or two down.
std::optional<Window> FindViewableWindow(
    Display* display, Window parent, int depth,
    const std::function<bool(const std::string&)>& nameMatches) {
  Window root, grandparent, *children = nullptr;
  unsigned count = 0;
  std::optional<Window> found;
  if (!XQueryTree(display, parent, &root, &grandparent, &children, &count)) return found;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    // The query fails if the window has vanished since XQueryTree. An unmapped window is skipped
    // with its whole subtree, as nothing inside it can be viewable.
    if (!XGetWindowAttributes(display, children[i], &attributes) ||
        attributes.map_state != IsViewable) {
      continue;
    }
    if (nameMatches(WindowName(display, children[i]))) {
      found = children[i];
    } else if (depth > 1) {
      found = FindViewableWindow(display, children[i], depth - 1, nameMatches);
    }
  }
  if (children) XFree(children);
  return found;
}

}  // namespace

std::optional<Window> FindTopLevelWindow(
    Display* display, const std::function<bool(const std::string&)>& nameMatches) {
  // Depth 3 takes in the root's children and two levels below them.
  return FindViewableWindow(display, DefaultRootWindow(display), 3, nameMatches);
}
