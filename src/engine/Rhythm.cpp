/*
 * Draws each press's offset and length at random within spreads fixed at construction, holding the
 * following offset ready so that a press can be cut to end before it.
 */
#include "engine/Rhythm.h"

#include <algorithm>

JitteredRhythm::JitteredRhythm(std::uint32_t length, std::uint32_t cycle, std::uint32_t percent,
                               RandomSource& random)
    : length_(static_cast<std::int32_t>(length)),
      cycle_(static_cast<std::int32_t>(cycle)),
      random_(&random) {
  const auto share = static_cast<std::int64_t>(percent);
  // A cycle of 100 at 50 % gives a spread of 25; the 64-bit share keeps the product from
  // overflowing.
  offsetSpread_ = static_cast<std::int32_t>(cycle / 2 * share / 100);
  lengthSpread_ = static_cast<std::int32_t>(length * share / 100);
  upcoming_ = drawOffset();
}

std::int32_t JitteredRhythm::drawOffset() {
  return random_->between(-offsetSpread_, offsetSpread_);
}

PlannedPress JitteredRhythm::next() {
  const std::int32_t offset = upcoming_;
  upcoming_ = drawOffset();
  const std::int32_t drawn = length_ + random_->between(-lengthSpread_, lengthSpread_);
  // Up to 1 ms before the next press; the spread keeps the room at half a cycle or more.
  const std::int32_t room = cycle_ + upcoming_ - offset - 1;
  // With cycle 100, offset 20 and upcoming -20, room is 59, so a drawn 70 becomes 59.
  return {offset, static_cast<std::uint32_t>(std::max(1, std::min(drawn, room)))};
}

std::uint32_t EffectivePressTime(std::uint32_t pressTime, std::uint32_t punchInterval) {
  return pressTime < punchInterval ? pressTime : 0;
}
