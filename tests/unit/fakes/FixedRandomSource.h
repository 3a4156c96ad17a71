#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ports/RandomSource.h"

// Draws the given numbers in turn, again from the first once they run out, each held within
// the range asked (so a large number draws the range's end); with none given, the middle.
class FixedRandomSource : public RandomSource {
 public:
  std::vector<std::int32_t> numbers;
  std::int32_t between(std::int32_t lowest, std::int32_t highest) override {
    if (numbers.empty()) return lowest + (highest - lowest) / 2;
    const std::int32_t number = numbers[next_++ % numbers.size()];
    return std::clamp(number, lowest, highest);
  }

 private:
  std::size_t next_ = 0;
};
