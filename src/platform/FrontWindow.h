#pragma once

#include <cstdint>

// The top-level window that takes the keyboard: what a run locked to its window follows.
class FrontWindow {
 public:
  using Id = std::uintptr_t;
  static constexpr Id NoWindow = 0;

  virtual ~FrontWindow() = default;
  // The top-level window in front; NoWindow when there is none, or when it is this program's
  // own (never a place to punch into).
  virtual Id front() = 0;
  // Whether the window still exists, in front or not.
  virtual bool exists(Id window) = 0;
};
