#pragma once

#include <FL/Fl_Box.H>

#include <functional>

#include "desktop/LabelClick.h"

// A label that acts as a button, with the clicks of LabelClick. It reports the pointer
// entering and leaving it.
class FltkButtonLabel : public Fl_Box {
 public:
  FltkButtonLabel(int x, int y, int width, int height) : Fl_Box(x, y, width, height) {}

  std::function<void()> onClick;
  std::function<void()> onEnter;
  std::function<void()> onLeave;
  // FLTK's own count takes any two clicks within a second as a double-click; the desktop's
  // double-click time decides here.
  LabelClick clicks;

 protected:
  int handle(int event) override;
};
