#pragma once

#include <cstdint>

// When a run ends by itself: once that many presses have been released; never for 0.
class PressLimit {
 public:
  explicit PressLimit(std::uint32_t presses = 0) : presses_(presses) {}
  bool overAfter(std::uint32_t pressesReleased) const {
    return presses_ != 0 && pressesReleased >= presses_;
  }

 private:
  std::uint32_t presses_;
};
