#pragma once

#include "ports/TimerResolution.h"

// The system's fine timer resolution shared by runs side by side: asked for when the first
// run starts, given back when the last one stops. Each run asks through a hand of its own.
class SharedResolution {
 public:
  explicit SharedResolution(TimerResolution& system) : system_(system) {}
  SharedResolution(const SharedResolution&) = delete;
  SharedResolution& operator=(const SharedResolution&) = delete;

  class Hand : public TimerResolution {
   public:
    explicit Hand(SharedResolution& shared) : shared_(shared) {}
    ~Hand() override { Hand::release(); }
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    void requestFine() override {
      if (fine_) return;
      fine_ = true;
      if (shared_.holders_++ == 0) shared_.system_.requestFine();
    }
    void release() override {
      if (!fine_) return;
      fine_ = false;
      if (--shared_.holders_ == 0) shared_.system_.release();
    }

   private:
    SharedResolution& shared_;
    bool fine_ = false;
  };

 private:
  TimerResolution& system_;
  int holders_ = 0;
};
