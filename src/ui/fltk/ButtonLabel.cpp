#include "ui/fltk/ButtonLabel.h"

#include <FL/Fl.H>
#include <FL/x.H>

#include <cstdlib>

namespace {
// How far apart two presses may be and still make a double-click, as on Windows.
constexpr int kDoubleClickDistance = 4;
}  // namespace

// FLTK's own count takes any two clicks within a second as a double-click; the desktop's
// double-click time decides here, from the server's time stamps of the presses.
bool ButtonLabel::secondClickOfDoubleClick() {
  const unsigned long time = fl_xevent ? fl_xevent->xbutton.time : 0;
  const int x = Fl::event_x_root(), y = Fl::event_y_root();
  const bool second = lastPressFirstOfPair_ && time - lastPressTime_ <= doubleClickMs &&
                      std::abs(x - lastPressX_) <= kDoubleClickDistance &&
                      std::abs(y - lastPressY_) <= kDoubleClickDistance;
  // A third press starts a new pair.
  lastPressFirstOfPair_ = !second;
  lastPressTime_ = time;
  lastPressX_ = x;
  lastPressY_ = y;
  return second;
}

int ButtonLabel::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE) armed_ = !secondClickOfDoubleClick();
      return 1;  // taking the press brings its release here too
    case FL_RELEASE:
      if (armed_ && Fl::event_button() == FL_LEFT_MOUSE) {
        armed_ = false;
        if (Fl::event_inside(this) && onClick) onClick();
      }
      return 1;
    case FL_ENTER:
      if (onEnter) onEnter();
      return 1;
    case FL_LEAVE:
      if (onLeave) onLeave();
      return 1;
    default:
      return Fl_Box::handle(event);
  }
}
