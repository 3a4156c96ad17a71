/*
 * Grants three restarts in a row and refuses the fourth, unless the guard lived at least 60,000
 * ms, which clears the count first.
 */
#include "guard/GuardRestarts.h"

namespace {
constexpr int kMostInARow = 3;
constexpr std::uint64_t kHealthyLifeMs = 60'000;
}  // namespace

bool GuardRestarts::shouldRestart(std::uint64_t livedMs) {
  if (livedMs >= kHealthyLifeMs) inARow_ = 0;
  if (inARow_ >= kMostInARow) return false;
  ++inARow_;
  return true;
}
