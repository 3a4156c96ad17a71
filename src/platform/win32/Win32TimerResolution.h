#pragma once

#include "ports/TimerResolution.h"

// The system timer at 1 ms while a run is on (message timers otherwise follow the 15.6 ms
// tick). The process opts out of timer-resolution throttling, so the request holds while the
// window is minimised or hidden.
class Win32TimerResolution : public TimerResolution {
 public:
  Win32TimerResolution();
  ~Win32TimerResolution() override { release(); }
  void requestFine() override;
  void release() override;

 private:
  bool fine_ = false;
};
