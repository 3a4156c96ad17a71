#include "ports/TimerQueue.h"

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
  return handling_ ? *handling_ : deadline_.now();
}

void TimerQueue::takeDuePeriods() {
  // The deadline is set again however a handler ends: an error it raises reaches the user, and
  // the other timers keep going. A system that refuses the deadline raises its error from here.
  const auto finish = [this] {
    handling_ = nullptr;
    taking_ = false;
    setDeadline();
  };
  taking_ = true;
  try {
    takePeriodsDueBy(deadline_.now());
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TimerQueue::takePeriodsDueBy(std::int64_t now) {
  for (;;) {
    QueuedTimer* next = nullptr;
    for (QueuedTimer* timer : timers_) {
      if (timer->armed_ && timer->due_ <= now &&
          (!next || std::pair(timer->turn_, timer->due_) < std::pair(next->turn_, next->due_))) {
        next = timer;
      }
    }
    if (!next) return;
    std::int64_t due = next->due_;
    // Of the periods missed while the program was held up, the last comes.
    if (due + next->period_ <= now) due += next->period_ * ((now - due) / next->period_);
    // The next period is set before the handler runs: a handler that stops or re-arms the
    // timer replaces it.
    next->due_ = due + next->period_;
    next->periodDue_ = due;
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

// The deadline is left as it is: one set for this timer comes, finds nothing due and is set
// for the next, and nothing is asked of the system on the way out.
QueuedTimer::~QueuedTimer() {
  auto& timers = queue_.timers_;
  timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
}

bool QueuedTimer::arm(std::uint32_t interval) {
  armed_ = true;
  period_ = interval * kMicrosPerMilli;
  armedAt_ = queue_.armingTime();
  due_ = armedAt_ + period_;
  queue_.setDeadline();
  return true;
}

void QueuedTimer::disarm() {
  if (!armed_) return;
  armed_ = false;
  queue_.setDeadline();
}
