/*
 * Keeps one press planned ahead and hands out presses and releases as they fall due; while a
 * release is pending, it hides the planned press.
 */
#include "engine/PressSchedule.h"

#include <algorithm>

void PressSchedule::restart(Rhythm& rhythm, std::uint32_t cycle, std::int64_t origin) {
  // A cycle of no length has no steps.
  rhythm_ = cycle ? &rhythm : nullptr;
  cycle_ = cycle;
  restartAt(origin);
}

void PressSchedule::restartAt(std::int64_t origin) {
  origin_ = origin;
  cycles_ = 0;
  releaseDue_.reset();
  if (rhythm_) planNext();
}

void PressSchedule::planNext() {
  const PlannedPress press = rhythm_->next();
  pressDue_ = origin_ + cycles_++ * cycle_ + press.offset;
  pressLength_ = press.length;
}

std::optional<PunchStep> PressSchedule::take(std::int64_t now) {
  if (releaseDue_) {
    if (*releaseDue_ > now) return std::nullopt;
    releaseDue_.reset();
    return PunchStep::Release;
  }
  if (!rhythm_ || pressDue_ > now) return std::nullopt;
  // A press due at 100 with length 20, taken at 130, is released at 131, not 120. This must
  // precede planNext, which overwrites both values.
  releaseDue_ = std::max(pressDue_ + pressLength_, now + 1);
  planNext();
  return PunchStep::Press;
}

std::optional<std::int64_t> PressSchedule::nextDue() const {
  if (!rhythm_) return std::nullopt;
  return releaseDue_ ? *releaseDue_ : pressDue_;
}

void PressSchedule::endPress() {
  releaseDue_.reset();
}

void PressSchedule::skipTo(std::int64_t now) {
  releaseDue_.reset();
  if (!rhythm_ || pressDue_ >= now) return;
  // Straight to the cycle whose grid point is the last at or before `now`, then on.
  cycles_ = std::max(cycles_, (now - origin_) / cycle_);
  // With origin 0, cycle 50 and no offsets, 120 starts at cycle 2: 100 is passed over and 150
  // stays.
  do {
    planNext();
  } while (pressDue_ < now);
}
