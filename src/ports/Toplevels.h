#pragma once

#include <optional>

#include "ports/FrontWindow.h"
#include "ports/WindowIdentities.h"

// The compositor's own list of top-level windows, every program's (Wayland's and XWayland's):
// where a Wayland desktop says which one has the keyboard.
class Toplevels {
 public:
  virtual ~Toplevels() = default;
  // The one that has the keyboard; nothing when none has.
  virtual std::optional<FrontWindow::Id> activated() const = 0;
  virtual bool exists(FrontWindow::Id toplevel) const = 0;
  // Its app_id stands for both its program's file name and its class.
  virtual WindowIdentity identify(FrontWindow::Id toplevel) const = 0;
};
