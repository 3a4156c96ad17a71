#pragma once

#include <cstdint>

// The top-level window that takes the keyboard: what a run locked to its window follows.
class FrontWindow {
 public:
  using Id = std::uintptr_t;
  static constexpr Id NoWindow = 0;

  virtual ~FrontWindow() = default;
  // The top-level window in front; NoWindow when there is none, when it is this program's own
  // or when it is the desktop shell's (task bar, task switcher, desktop, menus, docks): never a
  // place to punch into, nor one a run locks on to.
  virtual Id front() = 0;
  // Whether the window still exists, in front or not.
  virtual bool exists(Id window) = 0;
  // Whether the window's program runs above this one (Windows: a higher integrity level, an
  // elevated game): the system drops the keys this program sends it, and says nothing.
  virtual bool runsAboveUs(Id window) = 0;
  // Whether the system can tell which window is in front at all.
  virtual bool available() const { return true; }
};
