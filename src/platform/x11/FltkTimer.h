#pragma once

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

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  static void OnTimeout(void* timer);
  std::function<void()> dispatch_;
  double seconds_ = 0;
};
