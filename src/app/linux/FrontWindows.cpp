#include "app/linux/FrontWindows.h"

FrontWindows::FrontWindows(X11Desktop& x11, WaylandConnection* backendConnection,
                           bool waylandSession)
    : x11_(x11) {
  if (!waylandSession) return;
  WaylandConnection* connection = backendConnection;
  if (!connection) {
    ownConnection_ = WaylandConnection::Open();
    connection = ownConnection_.get();
  }
  if (connection) toplevels_ = WlrForeignToplevels::Make(*connection);
  if (!toplevels_) ownConnection_.reset();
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
