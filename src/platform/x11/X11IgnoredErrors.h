#pragma once

#include <X11/Xlib.h>

// Windows come and go while they are asked about: an error on a window that has just gone is
// no fault of this program's. For its lifetime, X errors are dropped.
class X11IgnoredErrors {
 public:
  explicit X11IgnoredErrors(Display* display) : display_(display) {
    XSync(display_, False);
    previous_ = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
  }
  ~X11IgnoredErrors() {
    XSync(display_, False);
    XSetErrorHandler(previous_);
  }
  X11IgnoredErrors(const X11IgnoredErrors&) = delete;
  X11IgnoredErrors& operator=(const X11IgnoredErrors&) = delete;

 private:
  Display* display_;
  XErrorHandler previous_;
};
