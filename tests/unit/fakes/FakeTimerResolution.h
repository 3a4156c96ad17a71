/*
 * Remembers whether fine resolution is currently requested, and counts requests and releases
 * separately.
 */
#pragma once

#include "ports/TimerResolution.h"

class FakeTimerResolution : public TimerResolution {
 public:
  void requestFine() override {
    fine = true;
    ++requests;
  }
  void release() override {
    fine = false;
    ++releases;
  }

  bool fine = false;
  int requests = 0;
  int releases = 0;
};
