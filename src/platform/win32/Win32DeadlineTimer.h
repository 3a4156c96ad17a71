#pragma once

#include <cstdint>

#include "platform/win32/Win32WaitableTimer.h"
#include "ports/DeadlineTimer.h"
#include "ports/EventDispatch.h"

// A deadline on an exact waitable timer, armed for the whole milliseconds to its moment and
// woken by the message loop as the rhythm's timers are; a call may come a little early.
class Win32DeadlineTimer : public DeadlineTimer {
 public:
  explicit Win32DeadlineTimer(EventDispatch& dispatch);

  // For the message loop's wait.
  Win32WaitableTimer& timer() { return timer_; }

  std::int64_t now() const override;
  void setFor(std::int64_t due) override;
  void cancel() override;

 private:
  void onTimer();

  Win32WaitableTimer timer_;
  std::int64_t frequency_ = 1;  // performance-counter counts per second
};
