/*
 * Turns a moment on the performance counter's microsecond scale into one call of onDue: setFor
 * arms the waitable timer for the time left, and its tick disarms it before the call, so onDue can
 * set the next deadline.
 */
#include "platform/win32/Win32DeadlineTimer.h"

#include <windows.h>

#include <algorithm>

Win32DeadlineTimer::Win32DeadlineTimer(EventDispatch& dispatch)
    : timer_(dispatch, Win32WaitableTimer::Precision::Exact) {
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  frequency_ = frequency.QuadPart;
  timer_.setOnTimer([this] { onTimer(); });
}

std::int64_t Win32DeadlineTimer::now() const {
  LARGE_INTEGER counter;
  QueryPerformanceCounter(&counter);
  const std::int64_t counts = counter.QuadPart;
  // Whole seconds and the remainder are scaled apart to keep the products small: at 10,000,000
  // counts a second, 25,000,000 counts give 2,000,000 + 500,000.
  return counts / frequency_ * 1'000'000 + counts % frequency_ * 1'000'000 / frequency_;
}

void Win32DeadlineTimer::setFor(std::int64_t due) {
  // Rounded up, so 1001 microseconds make 2 ms; a moment already past is clamped to 1 ms below.
  const std::int64_t millis = (due - now() + 999) / 1000;
  timer_.setEnabled(false);
  timer_.setInterval(static_cast<std::uint32_t>(std::clamp<std::int64_t>(millis, 1, 0x7FFFFFFF)));
  timer_.setEnabled(true);
}

void Win32DeadlineTimer::cancel() {
  timer_.setEnabled(false);
}

void Win32DeadlineTimer::onTimer() {
  timer_.setEnabled(false);
  if (onDue) onDue();
}
