#pragma once

#include <FL/Fl_Window.H>

#include "ui/fltk/FltkX11.h"

// Keeps a top-level window above other windows through the window manager.
class FltkStayOnTop {
 public:
  explicit FltkStayOnTop(Fl_Window& window) : window_(window) {}
  // Before the window shows, the choice waits for it; once it shows, the window manager is asked.
  void set(bool onTop);
  // To be called as the window is mapped: a window manager reads a new window's state then.
  void windowMapped();

 private:
  Fl_Window& window_;
  fltk_x11::AboveState above_;
  bool onTop_ = false;
};
