#pragma once

// The system's timer resolution. Where timers follow a coarse system tick (15.6 ms on Windows
// by default), a run asks for fine ticks while it is on and gives them back when it stops.
class TimerResolution {
 public:
  virtual ~TimerResolution() = default;
  virtual void requestFine() = 0;
  virtual void release() = 0;
};
