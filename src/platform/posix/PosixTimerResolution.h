#pragma once

#include "ports/TimerResolution.h"

// Linux timers already fire to the millisecond: there is nothing to ask for.
class PosixTimerResolution : public TimerResolution {
 public:
  void requestFine() override {}
  void release() override {}
};
