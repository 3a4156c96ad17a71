#include "engine/Rhythm.h"

PunchStep HalvesRhythm::atPunchTick(bool punchKeyDown, bool) const {
  return punchKeyDown ? PunchStep::Release : PunchStep::Press;
}

// A press still held when the next cycle begins (its release came late) is let go first.
PunchStep PressTimeRhythm::atPunchTick(bool punchKeyDown, bool cycleStart) const {
  if (!cycleStart) return PunchStep::Nothing;
  return punchKeyDown ? PunchStep::Release : PunchStep::Press;
}

std::uint32_t EffectivePressTime(std::uint32_t pressTime, std::uint32_t punchInterval) {
  return pressTime < punchInterval ? pressTime : 0;
}
