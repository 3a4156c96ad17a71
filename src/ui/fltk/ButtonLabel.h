#pragma once

#include <FL/Fl_Box.H>

#include <functional>

// A label that acts as a button: a click is a press and a release of the left button on it
// (pressing on it and letting go elsewhere does nothing), and the second click of a
// double-click is not a click. It reports the pointer entering and leaving it.
class ButtonLabel : public Fl_Box {
 public:
  ButtonLabel(int x, int y, int width, int height) : Fl_Box(x, y, width, height) {}

  std::function<void()> onClick;
  std::function<void()> onEnter;
  std::function<void()> onLeave;
  // Two presses this close in time, and near each other, are a double-click.
  unsigned long doubleClickMs = 500;

 protected:
  int handle(int event) override;

 private:
  bool secondClickOfDoubleClick();

  bool armed_ = false;
  bool lastPressFirstOfPair_ = false;
  unsigned long lastPressTime_ = 0;
  int lastPressX_ = 0, lastPressY_ = 0;
};
