#pragma once

#include <memory>
#include <optional>

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandFrontWindow.h"
#include "platform/wayland/WlrForeignToplevels.h"
#include "platform/x11/X11Desktop.h"

// The window in front and what names it, as the session tells them: the X server on X11; on a
// Wayland desktop, XWayland's windows beside the compositor's list of its own, where it keeps
// one (on the input backend's connection, or on one of its own).
class FrontWindows {
 public:
  FrontWindows(X11Desktop& x11, WaylandConnection* backendConnection, bool waylandSession);
  FrontWindow& front();
  WindowIdentities& identities();
  // The connection the loop must read for the list, where it is not the backend's.
  WaylandConnection* ownConnection() { return ownConnection_.get(); }

 private:
  X11Desktop& x11_;
  std::unique_ptr<WaylandConnection> ownConnection_;
  std::unique_ptr<WlrForeignToplevels> toplevels_;
  std::optional<WaylandFrontWindow> wayland_;
};
