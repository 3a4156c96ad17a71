#include "platform/x11/FltkTimer.h"

#include <FL/Fl.H>

FltkTimer::~FltkTimer() {
  Fl::remove_timeout(OnTimeout, this);
}

bool FltkTimer::arm(std::uint32_t interval) {
  seconds_ = interval / 1000.0;
  Fl::add_timeout(seconds_, OnTimeout, this);
  return true;
}

void FltkTimer::disarm() {
  Fl::remove_timeout(OnTimeout, this);
}

void FltkTimer::OnTimeout(void* data) {
  auto* timer = static_cast<FltkTimer*>(data);
  // Scheduled before the handler runs: a handler that stops or re-arms the timer removes it.
  Fl::repeat_timeout(timer->seconds_, OnTimeout, timer);
  timer->dispatch_();
}
