#pragma once

#include <X11/Xlib.h>

#include <functional>

#include "ports/FrontWindow.h"

// The top-level window that has the keyboard: the active window of a running window manager,
// else the input focus (under the pointer when the focus follows it), walked up to the root
// window's child. A window of this program, or inside one, counts as none, and so does one
// whose _NET_WM_WINDOW_TYPE is the shell's (a dock, the desktop, a menu...), one a user cannot
// see (unmapped, InputOnly) and, while a manager runs, one it does not manage.
class X11FrontWindow : public FrontWindow {
 public:
  X11FrontWindow(Display* display, std::function<bool(Window)> isOwnWindow);
  Id front() override;
  bool exists(Id window) override;
  // X has no levels of programs: it drops no program's keys.
  bool runsAboveUs(Id) override { return false; }
  // Whether any of the server's windows has the keyboard (under XWayland: whether the
  // compositor gave it to XWayland).
  bool keyboardOnAWindow();

 private:
  Window keyboardWindow(bool managerRunning);

  Display* display_;
  std::function<bool(Window)> isOwnWindow_;
};
