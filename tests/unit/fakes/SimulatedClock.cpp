/*
 * Moves simulated time forward by firing whatever is due, earliest first, until nothing is due by
 * the target time. The due times are searched again after each handler, so timers it arms or stops
 * count at once.
 */
#include "fakes/SimulatedClock.h"

#include "ui/ErrorBox.h"

bool FakeTimer::arm(std::uint32_t interval) {
  if (refuseArm) return false;
  armed_ = true;
  period_ = interval;
  due_ = clock_.now_ + interval + firstTickLate;
  return true;
}

void SimulatedClock::advanceTo(std::uint64_t time) {
  for (;;) {
    FakeTimer* next = nullptr;
    for (FakeTimer* timer : timers_) {
      if (timer->armed_ && timer->due_ <= time && (!next || timer->due_ < next->due_)) {
        next = timer;
      }
    }
    FakeDeadlineTimer* deadline = nullptr;
    for (FakeDeadlineTimer* candidate : deadlines_) {
      if (candidate->set_ && candidate->due_ <= time &&
          (!deadline || candidate->due_ < deadline->due_)) {
        deadline = candidate;
      }
    }
    // On equal due times the periodic timer goes first.
    if (deadline && (!next || deadline->due_ < next->due_)) {
      now_ = std::max(now_, deadline->due_);
      deadline->set_ = false;
      RunHandler([deadline] { deadline->onDue(); },
                 [this](const std::string& text) { errorBoxes.push_back(text); }, language());
      continue;
    }
    if (!next) break;
    now_ = next->due_;
    // Moved on before the handler runs, so a handler that arms the timer again keeps its new due
    // time.
    next->due_ += next->period_;
    RunHandler([next] { next->fire(); },
               [this](const std::string& text) { errorBoxes.push_back(text); }, language());
  }
  now_ = time;
}
