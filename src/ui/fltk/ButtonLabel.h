#pragma once

#include <FL/Fl_Box.H>

#include <functional>

// A label that acts as a button: a single click clicks it (the second click of a double-click
// does not), and it reports the pointer entering and leaving it.
class ButtonLabel : public Fl_Box {
 public:
  ButtonLabel(int x, int y, int width, int height) : Fl_Box(x, y, width, height) {}

  std::function<void()> onClick;
  std::function<void()> onEnter;
  std::function<void()> onLeave;

 protected:
  int handle(int event) override;
};
