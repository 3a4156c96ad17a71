/*
 * Remembers the choice and applies it at once or at mapping.
 */
#include "ui/fltk/FltkStayOnTop.h"

void FltkStayOnTop::set(bool onTop) {
  onTop_ = onTop;
  if (window_.shown()) above_.ask(window_, onTop);
}

void FltkStayOnTop::windowMapped() {
  if (onTop_) above_.setBeforeMap(window_);
}
