/*
 * Runs many periodic timers on a single DeadlineTimer, in absolute microseconds. Arming or
 * stopping a timer moves the deadline to the earliest due time; when it comes, takeDuePeriods
 * fires the periods that are due and sets the deadline again. Timers join the queue when built and
 * leave it in their destructor, so the queue has to outlive them.
 */
#include "platform/TimerQueue.h"

#include <algorithm>
#include <utility>

namespace {
constexpr std::int64_t kMicrosPerMilli = 1000;
}  // namespace

TimerQueue::TimerQueue(DeadlineTimer& deadline) : deadline_(deadline) {
  deadline_.onDue = [this] { takeDuePeriods(); };
}

TimerQueue::~TimerQueue() {
  deadline_.cancel();
  deadline_.onDue = nullptr;
}

std::int64_t TimerQueue::armingTime() const {
  // Arming inside a handler counts from the period being handled, not from the later clock: due at
  // 10000 and run at 10400, a 5 ms interval falls due at 15000.
  return handling_ ? *handling_ : deadline_.now();
}

void TimerQueue::realign() {
  const std::int64_t now = deadline_.now();
  for (QueuedTimer* timer : timers_) {
    if (timer->armed_ && timer->due_ <= now) {
      // Skips missed periods but keeps the phase: due 1000, period 300 and now 1700 add 2 + 1
      // periods, giving 1900.
      timer->due_ += timer->period_ * ((now - timer->due_) / timer->period_ + 1);
    }
  }
  setDeadline();
}

void TimerQueue::takeDuePeriods() {
  // Set again however a handler ends: an error it raises reaches the user, and the other
  // timers keep going.
  struct Reset {
    TimerQueue& queue;
    ~Reset() {
      queue.handling_ = nullptr;
      // Cleared before setDeadline, which does nothing while it is set.
      queue.taking_ = false;
      queue.setDeadline();
    }
  } reset{*this};
  taking_ = true;
  const std::int64_t now = deadline_.now();
  for (;;) {
    QueuedTimer* next = nullptr;
    // Searched afresh on each pass, as a handler may arm, stop or destroy timers.
    for (QueuedTimer* timer : timers_) {
      if (timer->armed_ && timer->due_ <= now &&
          (!next || std::pair(timer->turn_, timer->due_) < std::pair(next->turn_, next->due_))) {
        next = timer;
      }
    }
    if (!next) return;
    const std::int64_t due = next->due_;
    // The next period is set before the handler runs: a handler that stops or re-arms the
    // timer replaces it.
    next->due_ += next->period_;
    handling_ = &due;
    next->fire();
    handling_ = nullptr;
  }
}

void TimerQueue::setDeadline() {
  if (taking_) return;
  const QueuedTimer* earliest = nullptr;
  for (const QueuedTimer* timer : timers_) {
    if (timer->armed_ && (!earliest || timer->due_ < earliest->due_)) earliest = timer;
  }
  if (earliest) {
    deadline_.setFor(earliest->due_);
  } else {
    deadline_.cancel();
  }
}

QueuedTimer::QueuedTimer(TimerQueue& queue, TimerTurn turn) : queue_(queue), turn_(turn) {
  queue_.timers_.push_back(this);
}

QueuedTimer::~QueuedTimer() {
  auto& timers = queue_.timers_;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
  if (armed_) queue_.setDeadline();
}

bool QueuedTimer::arm(std::uint32_t interval) {
  armed_ = true;
  period_ = interval * kMicrosPerMilli;
  due_ = queue_.armingTime() + period_;
  queue_.setDeadline();
  return true;
}

void QueuedTimer::disarm() {
  if (!armed_) return;
  armed_ = false;
  queue_.setDeadline();
}
