#pragma once

#include <chrono>
#include <functional>

#include "platform/Timer.h"

// A timer on FLTK timeouts. Each period is scheduled from the previous one's due time, not
// from when its handler ran, so a long run keeps its grid. Each period calls the dispatcher,
// which runs the timer's handler (onTick) as the window runs its handlers.
class FltkTimer : public Timer {
 public:
  explicit FltkTimer(std::function<void()> dispatch) : dispatch_(std::move(dispatch)) {}
  ~FltkTimer() override;
  FltkTimer(const FltkTimer&) = delete;
  FltkTimer& operator=(const FltkTimer&) = delete;

  void onTick() { fire(); }
  // The program was stopped for a while: the next period comes on the grid the timer had,
  // not at once (and again at once) for the periods it missed.
  void realign();

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  using Clock = std::chrono::steady_clock;
  static void OnTimeout(void* timer);

  std::function<void()> dispatch_;
  double seconds_ = 0;
  bool armed_ = false;
  Clock::time_point due_;
};
