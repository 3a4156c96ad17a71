#pragma once

#include <cstdint>

// What one punch tick does to the punch key. A press whose release came late is let go at the
// start of the next cycle, which still has its press.
enum class PunchStep { Press, Release, ReleaseThenPress, Nothing };

// How long a press lasts within the punch interval. It only answers; the engine acts.
class Rhythm {
 public:
  virtual ~Rhythm() = default;
  // At a punch tick, from whether the punch key is down and whether the tick starts a cycle
  // (the run's first, third, fifth... tick).
  virtual PunchStep atPunchTick(bool punchKeyDown, bool cycleStart) const = 0;
  // After a press, how long (ms) until its release where no punch tick releases it; 0 where a
  // punch tick does.
  virtual std::uint32_t releaseAfter() const = 0;
};

// The design's halves: each tick turns the key over, so a press lasts half the interval.
class HalvesRhythm : public Rhythm {
 public:
  PunchStep atPunchTick(bool punchKeyDown, bool cycleStart) const override;
  std::uint32_t releaseAfter() const override { return 0; }
};

// Presses of a set length: a press at the start of each cycle, released that long after it;
// the tick between does nothing, so the cycle and its grid stay the halves'.
class PressTimeRhythm : public Rhythm {
 public:
  explicit PressTimeRhythm(std::uint32_t pressMs) : pressMs_(pressMs) {}
  PunchStep atPunchTick(bool punchKeyDown, bool cycleStart) const override;
  std::uint32_t releaseAfter() const override { return pressMs_; }

 private:
  std::uint32_t pressMs_;
};

// The press time a run uses, from the option and the punch interval (ms, a whole cycle): the
// option where it is shorter than the interval, else 0 (the halves).
std::uint32_t EffectivePressTime(std::uint32_t pressTime, std::uint32_t punchInterval);
