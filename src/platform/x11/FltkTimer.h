#pragma once

#include <functional>
#include <string>

#include "platform/Timer.h"

// A timer on FLTK timeouts. Each period is scheduled from the previous one's due time, not
// from when its handler ran, so a long run keeps its grid.
class FltkTimer : public Timer {
 public:
  // Errors raised by the timer's handler go to the common error box.
  explicit FltkTimer(std::function<void(const std::string&)> showErrorBox)
      : showErrorBox_(std::move(showErrorBox)) {}
  ~FltkTimer() override;
  FltkTimer(const FltkTimer&) = delete;
  FltkTimer& operator=(const FltkTimer&) = delete;

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  static void OnTimeout(void* timer);
  std::function<void(const std::string&)> showErrorBox_;
  double seconds_ = 0;
};
