/*
 * Pairs presses into double-clicks by comparing each with the one before it, which it remembers
 * whatever the result.
 */
#include "desktop/DoubleClick.h"

#include <cstdlib>

namespace {
constexpr int kDistance = 4;
}  // namespace

unsigned long DoubleClickTime(std::optional<std::int32_t> published) {
  if (!published || *published <= 0) return DefaultDoubleClickMs;
  return static_cast<unsigned long>(*published);
}

bool DoubleClick::isSecondPress(unsigned long atMs, int x, int y) {
  // Unsigned subtraction keeps the interval right when a clock as wide as unsigned long wraps.
  const bool second = lastPressFirstOfPair_ && atMs - lastPressMs_ <= timeMs_ &&
                      std::abs(x - lastX_) <= kDistance && std::abs(y - lastY_) <= kDistance;
  lastPressFirstOfPair_ = !second;
  lastPressMs_ = atMs;
  lastX_ = x;
  lastY_ = y;
  return second;
}
