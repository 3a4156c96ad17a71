#pragma once

#include <FL/Fl_Window.H>
#include <FL/x.H>

// Keeps a top-level window above other windows through the window manager, as the window
// state _NET_WM_STATE_ABOVE.
class FltkStayOnTop {
 public:
  // The display is open: the atoms are asked for now, not between the map and the state.
  explicit FltkStayOnTop(Fl_Window& window);
  // Before the window shows, the choice waits for it; once it shows, the window manager is asked.
  void set(bool onTop);
  // To be called as the window is mapped: a window manager reads a new window's state then.
  void windowMapped();

 private:
  Fl_Window& window_;
  Atom state_ = None;
  Atom above_ = None;
  bool onTop_ = false;
};
