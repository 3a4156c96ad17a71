#pragma once

#include <X11/Xlib.h>

#include "ports/WindowIdentities.h"

// A top-level window's program, WM_CLASS and title. The window in front may be a window
// manager's frame: its client (the window with WM_STATE inside it) is the one asked. The
// program comes from _NET_WM_PID and the process's files in /proc.
class X11WindowIdentities : public WindowIdentities {
 public:
  explicit X11WindowIdentities(Display* display) : display_(display) {}
  WindowIdentity identify(FrontWindow::Id window) override;

 private:
  Display* display_;
};
