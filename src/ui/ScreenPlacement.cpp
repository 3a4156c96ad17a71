#include "ui/ScreenPlacement.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// In 64 bits: a stored position may be anywhere in the 32-bit range.
bool Overlaps(ScreenPosition position, WindowFrame frame, const ScreenRect& area) {
  const std::int64_t left = position.left, top = position.top;
  return left < area.right && area.left < left + frame.width && top < area.bottom &&
         area.top < top + frame.height;
}

// The nearest position in [low, high], or low where the range is empty (a window wider than
// the screen keeps its left edge on it).
int Clamp(int value, int low, int high) {
  return std::max(low, std::min(value, high));
}

}  // namespace

ScreenPosition KeepReachable(ScreenPosition stored, WindowFrame frame,
                             const std::vector<ScreenRect>& workAreas) {
  for (const ScreenRect& area : workAreas) {
    if (Overlaps(stored, frame, area)) return stored;
  }
  ScreenPosition nearest = stored;
  // In floating point: squared distances across the 32-bit range overflow 64 bits.
  double nearestDistance = std::numeric_limits<double>::infinity();
  for (const ScreenRect& area : workAreas) {
    const ScreenPosition moved{Clamp(stored.left, area.left, area.right - frame.width),
                               Clamp(stored.top, area.top, area.bottom - frame.titleBarHeight)};
    const double dx = static_cast<double>(moved.left) - stored.left;
    const double dy = static_cast<double>(moved.top) - stored.top;
    if (dx * dx + dy * dy < nearestDistance) {
      nearestDistance = dx * dx + dy * dy;
      nearest = moved;
    }
  }
  return nearest;
}

ScreenPosition CenteredOver(const ScreenRect& owner, int width, int height,
                            const ScreenRect& workArea) {
  return {Clamp(owner.left + (owner.right - owner.left - width) / 2, workArea.left,
                workArea.right - width),
          Clamp(owner.top + (owner.bottom - owner.top - height) / 2, workArea.top,
                workArea.bottom - height)};
}
