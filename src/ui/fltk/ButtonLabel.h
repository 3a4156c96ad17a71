#pragma once

#include <FL/Fl_Box.H>

#include <functional>

#include "ui/DoubleClick.h"

// A label that acts as a button: a click is a press and a release of the left button on it
// (pressing on it and letting go elsewhere does nothing), and the second click of a
// double-click is not a click. It reports the pointer entering and leaving it.
class ButtonLabel : public Fl_Box {
 public:
  ButtonLabel(int x, int y, int width, int height) : Fl_Box(x, y, width, height) {}

  std::function<void()> onClick;
  std::function<void()> onEnter;
  std::function<void()> onLeave;
  // FLTK's own count takes any two clicks within a second as a double-click; the desktop's
  // double-click time decides here.
  DoubleClick doubleClick;

 protected:
  int handle(int event) override;

 private:
  bool armed_ = false;
};
