/*
 * Fires a handler repeatedly through FLTK timeouts, with due_ tracking when the next one is
 * expected so that realign() can schedule it anew from the clock.
 */
#include "ui/fltk/FltkTimer.h"

#include <FL/Fl.H>

FltkTimer::~FltkTimer() {
  Fl::remove_timeout(OnTimeout, this);
}

bool FltkTimer::arm(std::uint32_t interval) {
  seconds_ = interval / 1000.0;
  armed_ = true;
  due_ = Clock::now() + std::chrono::milliseconds(interval);
  Fl::add_timeout(seconds_, OnTimeout, this);
  return true;
}

void FltkTimer::disarm() {
  armed_ = false;
  Fl::remove_timeout(OnTimeout, this);
}

void FltkTimer::realign() {
  if (!armed_) return;
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds_));
  const Clock::time_point now = Clock::now();
  // Skips the missed periods but keeps the rhythm: with a period of 100 ms and due_ 250 ms past,
  // 250 / 100 + 1 = 3 periods are added, and the next firing comes in 50 ms.
  if (due_ <= now) due_ += period * ((now - due_) / period + 1);
  Fl::remove_timeout(OnTimeout, this);
  Fl::add_timeout(std::chrono::duration<double>(due_ - now).count(), OnTimeout, this);
}

void FltkTimer::OnTimeout(void* data) {
  auto* timer = static_cast<FltkTimer*>(data);
  // Scheduled before the handler runs: a handler that stops or re-arms the timer removes it.
  Fl::repeat_timeout(timer->seconds_, OnTimeout, timer);
  timer->due_ +=
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(timer->seconds_));
  timer->dispatch_.run([timer] { timer->fire(); });
}
