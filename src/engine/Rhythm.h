#pragma once

#include <cstdint>

#include "ports/RandomSource.h"

// One cycle's press: where it starts, from its cycle's grid point (ms; below 0 before it), and
// how long it lasts (ms).
struct PlannedPress {
  std::int32_t offset = 0;
  std::uint32_t length = 0;
};

// How each cycle's press lies on the run's grid. It only answers; the schedule keeps the times.
class Rhythm {
 public:
  virtual ~Rhythm() = default;
  // The next cycle's press, asked once per cycle in order from the run's first.
  virtual PlannedPress next() = 0;
};

// Every press on its grid point, all of one length: the halves (half the cycle) or a press
// time of its own.
class EvenRhythm : public Rhythm {
 public:
  explicit EvenRhythm(std::uint32_t length = 0) : length_(length) {}
  PlannedPress next() override { return {0, length_}; }

 private:
  std::uint32_t length_;
};

// Presses off the grid and of varied length, as a person's: each starts within plus or minus
// the variation's % of half the cycle from its grid point and lasts its length plus or minus
// that % of it, every draw as likely. Offsets never add up, so the mean cycle stays the grid's.
// The variation is at most the option's limit (50 %), as every reading of it keeps it.
// A press always ends at least 1 ms before the next begins: a draw that would break that
// shortens the press, never drops it.
class JitteredRhythm : public Rhythm {
 public:
  JitteredRhythm(std::uint32_t length, std::uint32_t cycle, std::uint32_t percent,
                 RandomSource& random);
  PlannedPress next() override;

 private:
  std::int32_t drawOffset();

  std::int32_t length_;
  std::int32_t cycle_;
  std::int32_t offsetSpread_;
  std::int32_t lengthSpread_;
  RandomSource* random_;
  // The next cycle's offset, drawn one cycle ahead: a press must end before it.
  std::int32_t upcoming_;
};

// The press time a run uses, from the option and the punch interval (ms, a whole cycle): the
// option where it is shorter than the interval, else 0 (the halves).
std::uint32_t EffectivePressTime(std::uint32_t pressTime, std::uint32_t punchInterval);
