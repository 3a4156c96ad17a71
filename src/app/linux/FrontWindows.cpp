/*
 * Picks one source for both answers: the Wayland one whenever a compositor connection was given,
 * else X11's.
 */
#include "app/linux/FrontWindows.h"

FrontWindows::FrontWindows(X11Desktop& x11, WaylandConnection* compositor) : x11_(x11) {
  if (!compositor) return;
  // Made before wayland_, which gets its raw pointer and is destroyed first.
  toplevels_ = WlrForeignToplevels::Make(*compositor);
  wayland_.emplace(
      x11.frontWindow, x11.windowIdentities, [&x11] { return x11.frontWindow.keyboardOnAWindow(); },
      toplevels_.get());
}

FrontWindow& FrontWindows::front() {
  if (wayland_) return *wayland_;
  return x11_.frontWindow;
}

WindowIdentities& FrontWindows::identities() {
  if (wayland_) return *wayland_;
  return x11_.windowIdentities;
}
