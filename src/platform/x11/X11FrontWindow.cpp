#include "platform/x11/X11FrontWindow.h"

#include <X11/Xatom.h>

#include <algorithm>

#include "desktop/ShellWindows.h"
#include "platform/x11/X11IgnoredErrors.h"

namespace {

// The window's parent, or None when it has none or cannot be asked.
Window ParentOf(Display* display, Window window, Window* root) {
  Window parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, window, root, &parent, &children, &count)) return 0;
  if (children) XFree(children);
  return parent;
}

// A property that names one window; None when it is not there.
Window WindowProperty(Display* display, Window window, const char* name) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  Window value = 0;
  if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 1, False, XA_WINDOW,
                         &type, &format, &count, &after, &data) == Success &&
      data) {
    if (type == XA_WINDOW && format == 32 && count == 1) {
      value = static_cast<Window>(*reinterpret_cast<unsigned long*>(data));
    }
    XFree(data);
  }
  return value;
}

// Whether the window says it is the shell's (a dock, the desktop, a menu...) by the first type
// it names.
bool IsShellWindow(Display* display, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool shell = false;
  if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), 0, 1,
                         False, XA_ATOM, &type, &format, &count, &after, &data) == Success &&
      data) {
    if (type == XA_ATOM && format == 32 && count >= 1) {
      char* name =
          XGetAtomName(display, static_cast<Atom>(*reinterpret_cast<unsigned long*>(data)));
      if (name) {
        shell = IsX11ShellWindowType(name);
        XFree(name);
      }
    }
    XFree(data);
  }
  return shell;
}

// Whether the running window manager lists the window among its clients; a manager that
// keeps no list is taken at its word.
bool ManagerListsClient(Display* display, Window root, Window window) {
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, root, XInternAtom(display, "_NET_CLIENT_LIST", False), 0, 1 << 16,
                         False, XA_WINDOW, &type, &format, &count, &after, &data) != Success ||
      !data) {
    return true;
  }
  bool listed = type != XA_WINDOW || format != 32;
  const auto* clients = reinterpret_cast<const unsigned long*>(data);
  for (unsigned long i = 0; !listed && i < count; ++i) listed = clients[i] == window;
  XFree(data);
  return listed;
}

// Mapped with its parents, and drawn: not an InputOnly window.
bool IsVisible(Display* display, Window window) {
  XWindowAttributes attributes{};
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
         attributes.c_class == InputOutput;
}

// A window manager that has gone leaves its properties on the root window behind: it is
// running only while the window it names says the same of itself.
bool WindowManagerRunning(Display* display, Window root) {
  const Window check = WindowProperty(display, root, "_NET_SUPPORTING_WM_CHECK");
  return check && WindowProperty(display, check, "_NET_SUPPORTING_WM_CHECK") == check;
}

}  // namespace

X11FrontWindow::X11FrontWindow(Display* display, std::function<bool(Window)> isOwnWindow)
    : display_(display), isOwnWindow_(std::move(isOwnWindow)) {}

// While a manager runs, its active window is the one in front, and None means none is: the
// focus then rests on a window of the manager's own.
Window X11FrontWindow::keyboardWindow(bool managerRunning) {
  const Window root = DefaultRootWindow(display_);
  if (managerRunning) return WindowProperty(display_, root, "_NET_ACTIVE_WINDOW");
  Window window = 0;
  int revert = 0;
  XGetInputFocus(display_, &window, &revert);
  if (window == PointerRoot) {
    Window pointerRoot = 0, child = 0;
    int rootX, rootY, x, y;
    unsigned mask;
    XQueryPointer(display_, root, &pointerRoot, &child, &rootX, &rootY, &x, &y, &mask);
    return child;
  }
  return window;
}

FrontWindow::Id X11FrontWindow::front() {
  const X11IgnoredErrors ignored(display_);
  Window root = DefaultRootWindow(display_);
  X11KeyboardWindowFacts facts;
  facts.managerRunning = WindowManagerRunning(display_, root);
  Window window = keyboardWindow(facts.managerRunning);
  if (window == None || window == PointerRoot) return NoWindow;
  facts.managed = facts.managerRunning && ManagerListsClient(display_, root, window);
  while (window != root) {
    if (isOwnWindow_(window)) return NoWindow;
    facts.shellType = facts.shellType || IsShellWindow(display_, window);
    const Window parent = ParentOf(display_, window, &root);
    if (!parent) return NoWindow;
    if (parent == root) {
      facts.visible = IsVisible(display_, window);
      return IsX11ApplicationWindow(facts) ? window : NoWindow;
    }
    window = parent;
  }
  return NoWindow;
}

bool X11FrontWindow::keyboardOnAWindow() {
  const X11IgnoredErrors ignored(display_);
  const Window window = keyboardWindow(WindowManagerRunning(display_, DefaultRootWindow(display_)));
  return window != None && window != PointerRoot;
}

bool X11FrontWindow::exists(Id window) {
  const X11IgnoredErrors ignored(display_);
  Window root = DefaultRootWindow(display_), parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, root, &root, &parent, &children, &count)) return false;
  const bool found =
      std::find(children, children + count, static_cast<Window>(window)) != children + count;
  if (children) XFree(children);
  return found;
}
