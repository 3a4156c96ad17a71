/*
 * Setters store their value, then update arms the timer only when it is enabled with a nonzero
 * interval and a handler.
 */
#include "ports/Timer.h"

void Timer::setEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  update();
}

void Timer::setInterval(std::uint32_t interval) {
  if (interval == interval_) return;
  interval_ = interval;
  update();
}

void Timer::setOnTimer(std::function<void()> onTimer) {
  onTimer_ = std::move(onTimer);
  update();
}

void Timer::fire() {
  if (onTimer_) onTimer_();
}

void Timer::update() {
  // Disarmed first, so a refused arm leaves no old period running.
  disarm();
  if (enabled_ && interval_ != 0 && onTimer_ && !arm(interval_)) throw TimerUnavailableError();
}
