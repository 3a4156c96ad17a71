#pragma once

#include <cstdint>

#include "ports/DeadlineTimer.h"
#include "ports/EventDispatch.h"

// A deadline on an FLTK timeout, to the microsecond of the steady clock. FLTK counts a timeout
// set within another's callback from that one's due time, so a call may come a little early.
class FltkDeadlineTimer : public DeadlineTimer {
 public:
  explicit FltkDeadlineTimer(EventDispatch& dispatch) : dispatch_(dispatch) {}
  ~FltkDeadlineTimer() override;
  FltkDeadlineTimer(const FltkDeadlineTimer&) = delete;
  FltkDeadlineTimer& operator=(const FltkDeadlineTimer&) = delete;

  std::int64_t now() const override;
  void setFor(std::int64_t due) override;
  void cancel() override;

 private:
  static void OnTimeout(void* timer);

  EventDispatch& dispatch_;
};
