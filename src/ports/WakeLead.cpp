/*
 * Keeps the latest kRemembered latenesses in a ring; the lead is their maximum.
 */
#include "ports/WakeLead.h"

#include <algorithm>

void WakeLead::woke(std::int64_t lateMicros) {
  late_[next_] = std::clamp<std::int64_t>(lateMicros, 0, kCapMicros);
  next_ = (next_ + 1) % kRemembered;
  lead_ = *std::max_element(late_.begin(), late_.end());
}
