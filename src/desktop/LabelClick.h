#pragma once

#include "desktop/DoubleClick.h"

// The clicks of a label that acts as a button: a click is a press of the left button on the
// label and its release over the label, with the pointer never having left it between; the
// second press of a double-click arms nothing.
class LabelClick {
 public:
  // A press on the label, where the system tells the second press of a double-click itself.
  void press(bool secondOfDoubleClick) { armed_ = !secondOfDoubleClick; }
  // A press on the label at this time (ms, the system's clock) and screen position, where the
  // system does not tell: the double-click rule decides.
  void pressAt(unsigned long atMs, int x, int y) { press(doubleClick.isSecondPress(atMs, x, y)); }
  // The button let go; true when that is a click.
  bool release(bool overLabel) {
    const bool click = armed_ && overLabel;
    armed_ = false;
    return click;
  }
  // The pointer has left the label: a press it left is no click.
  void leave() { armed_ = false; }

  DoubleClick doubleClick;

 private:
  bool armed_ = false;
};
