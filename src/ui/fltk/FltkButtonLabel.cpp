#include "ui/fltk/FltkButtonLabel.h"

#include <FL/Fl.H>

#include "ui/fltk/FltkX11.h"

int FltkButtonLabel::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE) {
        // The server's time stamp of the press.
        clicks.pressAt(fltk_x11::EventTime(), Fl::event_x_root(), Fl::event_y_root());
      }
      return 1;  // taking the press brings its release here too
    case FL_RELEASE:
      if (Fl::event_button() == FL_LEFT_MOUSE && clicks.release(Fl::event_inside(this) != 0) &&
          onClick) {
        onClick();
      }
      return 1;
    case FL_ENTER:
      if (onEnter) onEnter();
      return 1;
    case FL_LEAVE:
      // Not a leave of LabelClick's: FLTK keeps a pressed label's events, so a release
      // decides by where it happens, as on a push button.
      if (onLeave) onLeave();
      return 1;
    default:
      return Fl_Box::handle(event);
  }
}
