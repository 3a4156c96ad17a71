/*
 * Turns a due moment on the steady clock into a single FLTK timeout, whose callback runs onDue
 * through the dispatcher.
 */
#include "ui/fltk/FltkDeadlineTimer.h"

#include <FL/Fl.H>

#include <algorithm>
#include <chrono>

FltkDeadlineTimer::~FltkDeadlineTimer() {
  Fl::remove_timeout(OnTimeout, this);
}

std::int64_t FltkDeadlineTimer::now() const {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

void FltkDeadlineTimer::setFor(std::int64_t due) {
  // FLTK would keep both timeouts, so the earlier one goes first.
  Fl::remove_timeout(OnTimeout, this);
  // Microseconds left become seconds: 2500 gives 0.0025, and a moment already past gives 0.
  Fl::add_timeout(static_cast<double>(std::max<std::int64_t>(due - now(), 0)) / 1e6, OnTimeout,
                  this);
}

void FltkDeadlineTimer::cancel() {
  Fl::remove_timeout(OnTimeout, this);
}

void FltkDeadlineTimer::OnTimeout(void* data) {
  auto* timer = static_cast<FltkDeadlineTimer*>(data);
  timer->dispatch_.run([timer] {
    if (timer->onDue) timer->onDue();
  });
}
