#include "ui/fltk/ButtonLabel.h"

#include <FL/Fl.H>

int ButtonLabel::handle(int event) {
  switch (event) {
    case FL_PUSH:
      if (Fl::event_button() == FL_LEFT_MOUSE && !Fl::event_clicks() && onClick) onClick();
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
