#pragma once

#include <X11/Xlib.h>

#include <functional>
#include <memory>
#include <string>

// The program's connection to the X server its window shows on (XWayland on a Wayland desktop),
// with the desktop's facts read from it. An X error about another program's object (a tray that
// quit with the icon docked in it, a window closed while it was asked about) is told and passed
// over: Xlib's default would end the program with a run's keys held. Only the loss of the
// connection ends the program, after `onLost` has run.
class X11Session {
 public:
  // The display DISPLAY names; nothing where it cannot be opened.
  static std::unique_ptr<X11Session> Open();
  ~X11Session();
  X11Session(const X11Session&) = delete;
  X11Session& operator=(const X11Session&) = delete;

  Display* display() const { return display_; }
  std::string name() const;
  // The desktop's dots per inch (Xft.dpi), or 96 where it publishes none.
  int dpi() const;
  // The desktop's double-click time (XSETTINGS), or the usual one.
  unsigned long doubleClickMs() const;
  // Returns once the server has taken every request sent so far.
  void sync() const;
  // What must happen before the program ends for a lost connection; it must not return to
  // Xlib, which ends the program after it.
  void onLost(std::function<void()> lost);

 private:
  explicit X11Session(Display* display) : display_(display) {}

  Display* display_;
};
