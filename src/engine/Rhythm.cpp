#include "engine/Rhythm.h"

PunchStep HalvesRhythm::atPunchTick(bool punchKeyDown, bool) const {
  return punchKeyDown ? PunchStep::Release : PunchStep::Press;
}

// The release timer runs from the press handler, which can be late: a press still held when the
// next cycle begins is let go then, so no press lasts into another cycle and none is lost.
PunchStep PressTimeRhythm::atPunchTick(bool punchKeyDown, bool cycleStart) const {
  if (!cycleStart) return PunchStep::Nothing;
  return punchKeyDown ? PunchStep::ReleaseThenPress : PunchStep::Press;
}

std::uint32_t EffectivePressTime(std::uint32_t pressTime, std::uint32_t punchInterval) {
  return pressTime < punchInterval ? pressTime : 0;
}
