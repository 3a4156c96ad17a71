#pragma once

#include <cstdint>
#include <functional>

#include "text/Catalogue.h"

// Raised when the system has no timer left.
class TimerUnavailableError : public InterfaceError {
 public:
  TimerUnavailableError() : InterfaceError(Text::TimerUnavailable) {}
};

// A periodic timer on the UI thread. An interval of 0 never fires. Changing the interval, or
// switching it on, re-arms it; switching it on when it already is changes nothing. A refused
// arm raises TimerUnavailableError and the timer still counts as enabled.
class Timer {
 public:
  virtual ~Timer() = default;

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  std::uint32_t interval() const { return interval_; }
  void setInterval(std::uint32_t interval);
  void setOnTimer(std::function<void()> onTimer);

 protected:
  // Called by the system binding at every period.
  void fire();
  // Starts the system timer; false when the system refuses.
  virtual bool arm(std::uint32_t interval) = 0;
  // Stops the system timer if it runs.
  virtual void disarm() = 0;

 private:
  void update();

  bool enabled_ = false;
  std::uint32_t interval_ = 1000;
  std::function<void()> onTimer_;
};
