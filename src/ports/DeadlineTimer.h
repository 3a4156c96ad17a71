#pragma once

#include <cstdint>
#include <functional>

// One moment on the system's monotonic clock at which the UI thread is called: set again, it
// forgets the moment before. Each call runs through the dispatch, as the window runs its
// handlers.
class DeadlineTimer {
 public:
  virtual ~DeadlineTimer() = default;
  // The clock, in microseconds from an origin of the system's.
  virtual std::int64_t now() const = 0;
  // `onDue` is called once, at `due` or as soon after it as the system can; a system that
  // rounds may call a little early, and the caller sets it again for what is not yet due.
  virtual void setFor(std::int64_t due) = 0;
  virtual void cancel() = 0;

  std::function<void()> onDue;
};
