#pragma once

#include <chrono>

#include "platform/EventDispatch.h"
#include "platform/Timer.h"

// A timer on FLTK timeouts. Each period is scheduled from the previous one's due time, not
// from when its handler ran, so a long run keeps its grid. Each period's handler runs through
// the dispatch, as the window runs its handlers.
class FltkTimer : public Timer {
 public:
  explicit FltkTimer(EventDispatch& dispatch) : dispatch_(dispatch) {}
  ~FltkTimer() override;
  FltkTimer(const FltkTimer&) = delete;
  FltkTimer& operator=(const FltkTimer&) = delete;

  // The program was stopped for a while: the next period comes on the grid the timer had,
  // not at once (and again at once) for the periods it missed.
  void realign();

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  using Clock = std::chrono::steady_clock;
  static void OnTimeout(void* timer);

  EventDispatch& dispatch_;
  double seconds_ = 0;
  bool armed_ = false;
  Clock::time_point due_;
};
