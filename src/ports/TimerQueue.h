#pragma once

#include <cstdint>
#include <vector>

#include "ports/DeadlineTimer.h"
#include "ports/Timer.h"

class QueuedTimer;

// Of the periods due by the time the queue is called, those of timers that press and release
// keys are taken first: a look at the keyboard (a round trip to the display server) or work
// for the window must never delay a key event that is due.
enum class TimerTurn { PressesKeys, Watches };

// Any number of timers on one deadline of the system's, on its monotonic clock: the deadline is
// always the earliest of theirs, so many runs cost one system timer. Each timer's periods keep
// their own grid, and one armed within another's period counts from that period's due time, so
// a step the engine times from its grid stays on it however late the system calls. Periods
// missed while the program was held up (stopped, suspended, starved) come once, for the last
// of them, never one after another at once.
class TimerQueue {
 public:
  explicit TimerQueue(DeadlineTimer& deadline);
  ~TimerQueue();
  TimerQueue(const TimerQueue&) = delete;
  TimerQueue& operator=(const TimerQueue&) = delete;

  // The clock, in microseconds.
  std::int64_t now() const { return deadline_.now(); }

 private:
  friend class QueuedTimer;

  // When a period armed now counts from.
  std::int64_t armingTime() const;
  // Periods due by now, by their turn and then in the order of their due time, then the
  // deadline set anew (for a call that came early, nothing is due and it is set again).
  void takeDuePeriods();
  void takePeriodsDueBy(std::int64_t now);
  // The deadline for the earliest armed timer; none where no timer is armed.
  void setDeadline();

  DeadlineTimer& deadline_;
  std::vector<QueuedTimer*> timers_;
  // The due time of the period whose handler runs, while one runs.
  const std::int64_t* handling_ = nullptr;
  bool taking_ = false;
};

// A timer whose periods come from a queue.
class QueuedTimer : public Timer {
 public:
  QueuedTimer(TimerQueue& queue, TimerTurn turn);
  ~QueuedTimer() override;
  QueuedTimer(const QueuedTimer&) = delete;
  QueuedTimer& operator=(const QueuedTimer&) = delete;

  // When the timer was last armed (its grid's origin), and, within its handler, the due time of
  // the period it handles: microseconds on the queue's clock.
  std::int64_t armedAt() const { return armedAt_; }
  std::int64_t periodDue() const { return periodDue_; }
  TimerQueue& queue() const { return queue_; }

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override;

 private:
  friend class TimerQueue;
  TimerQueue& queue_;
  TimerTurn turn_;
  bool armed_ = false;
  std::int64_t period_ = 0;  // microseconds
  std::int64_t due_ = 0;
  std::int64_t armedAt_ = 0;
  std::int64_t periodDue_ = 0;
};
