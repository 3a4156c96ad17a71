#include "platform/wayland/WaylandFrontWindow.h"

FrontWindow::Id WaylandFrontWindow::front() {
  if (!toplevels_) return NoWindow;
  // Keyhammer's own window is XWayland's, and the X side knows it for its own.
  if (xHasKeyboard_()) return xFront_.front();
  const auto activated = toplevels_->activated();
  return activated ? kToplevel | *activated : NoWindow;
}

bool WaylandFrontWindow::exists(Id window) {
  if (!IsToplevel(window)) return xFront_.exists(window);
  return toplevels_ && toplevels_->exists(window & ~kToplevel);
}

WindowIdentity WaylandFrontWindow::identify(Id window) {
  if (!IsToplevel(window)) return xIdentities_.identify(window);
  return toplevels_ ? toplevels_->identify(window & ~kToplevel) : WindowIdentity{};
}
