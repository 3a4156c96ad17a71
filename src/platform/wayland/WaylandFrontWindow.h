#pragma once

#include <functional>

#include "ports/FrontWindow.h"
#include "ports/Toplevels.h"
#include "ports/WindowIdentities.h"

// The window in front on a Wayland desktop. While XWayland has the keyboard, an X window is in
// front, and the X server says which and what names it (its program's file name included);
// otherwise the compositor's list says which native window is, where it keeps one. Without
// that list nothing can tell: no window counts as in front, and the options that follow the
// window in front are the system's to settle.
class WaylandFrontWindow : public FrontWindow, public WindowIdentities {
 public:
  // `xHasKeyboard`: whether one of XWayland's windows has the keyboard.
  WaylandFrontWindow(FrontWindow& xFront, WindowIdentities& xIdentities,
                     std::function<bool()> xHasKeyboard, const Toplevels* toplevels)
      : xFront_(xFront),
        xIdentities_(xIdentities),
        xHasKeyboard_(std::move(xHasKeyboard)),
        toplevels_(toplevels) {}

  Id front() override;
  bool exists(Id window) override;
  bool runsAboveUs(Id) override { return false; }
  bool available() const override { return toplevels_ != nullptr; }
  WindowIdentity identify(Id window) override;

 private:
  // The compositor's windows apart from X's by a bit no X window id has (X's ids are 29 bits).
  static constexpr Id kToplevel = Id{1} << 31;
  static bool IsToplevel(Id window) { return (window & kToplevel) != 0; }

  FrontWindow& xFront_;
  WindowIdentities& xIdentities_;
  std::function<bool()> xHasKeyboard_;
  const Toplevels* toplevels_;
};
