#pragma once

#include <memory>
#include <optional>

#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandFrontWindow.h"
#include "platform/wayland/WlrForeignToplevels.h"
#include "platform/x11/X11Desktop.h"

// The window in front and what names it, as the session tells them: the X server on X11; on a
// Wayland desktop, XWayland's windows beside the compositor's list of its own, where it keeps
// one (on the session's connection to the compositor).
class FrontWindows {
 public:
  FrontWindows(X11Desktop& x11, WaylandConnection* compositor);
  FrontWindow& front();
  WindowIdentities& identities();

 private:
  X11Desktop& x11_;
  std::unique_ptr<WlrForeignToplevels> toplevels_;
  std::optional<WaylandFrontWindow> wayland_;
};
