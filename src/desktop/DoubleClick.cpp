#include "desktop/DoubleClick.h"

#include <cstdlib>

namespace {
constexpr int kDistance = 4;
}  // namespace

bool DoubleClick::isSecondPress(unsigned long atMs, int x, int y) {
  const bool second = lastPressFirstOfPair_ && atMs - lastPressMs_ <= timeMs_ &&
                      std::abs(x - lastX_) <= kDistance && std::abs(y - lastY_) <= kDistance;
  lastPressFirstOfPair_ = !second;
  lastPressMs_ = atMs;
  lastX_ = x;
  lastY_ = y;
  return second;
}
