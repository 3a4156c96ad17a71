#pragma once

#include "ports/FrontWindow.h"

// What a run may do now about the window in front.
enum class GateAnswer {
  Punch,  // go on punching
  Wait,   // hold nothing and press nothing for now; the rhythm goes on
  Stop,   // the run is over, as if the check key had stopped it
};

// Asked before every tick of a run. It only answers; the engine acts on the answer.
class WindowGate {
 public:
  virtual ~WindowGate() = default;
  virtual GateAnswer ask() = 0;
};

// Any window will do.
class OpenGate : public WindowGate {
 public:
  GateAnswer ask() override { return GateAnswer::Punch; }
};

// A run belongs to the window in front when it started, or, where no window was (this
// program's own was in front), to the first one seen in front after. It waits while another
// window is in front and stops once its own has gone.
class LockedWindowGate : public WindowGate {
 public:
  explicit LockedWindowGate(FrontWindow& windows) : windows_(windows) {}
  // A new run: no window yet.
  void reset() { locked_ = FrontWindow::NoWindow; }
  // The run belongs to this window (the one that chose its settings).
  void lockTo(FrontWindow::Id window) { locked_ = window; }
  GateAnswer ask() override;

 private:
  FrontWindow& windows_;
  FrontWindow::Id locked_ = FrontWindow::NoWindow;
};
