#pragma once

#include <cstdint>

#include "engine/PunchView.h"
#include "platform/Beeper.h"
#include "platform/Keyboard.h"
#include "platform/TimerResolution.h"

inline constexpr const char* PausedCaption = "Keyhammer [休止中]";
inline constexpr const char* PausedStatus = "休止中";
inline constexpr const char* RunningCaption = "Keyhammer [連打中]";
inline constexpr const char* RunningStatus = "連打中";

// Watches the check key and, while a run is on, presses and releases the punch key with the
// ticked modifiers, one half of a punch per punch-timer tick.
class PunchEngine {
 public:
  PunchEngine(PunchView& view, Keyboard& keyboard, Beeper& beeper, TimerResolution& resolution);

  // One scan tick: a fresh press of the check key starts or stops a run.
  void tmrKeyScanTimer();
  // One punch tick: presses when the punch key is up, releases when it is down.
  void tmrPuncherTimer();
  // Stops a run, if one is on, without a beep: the program is going away and must not leave
  // the punch key or a modifier held in the system.
  void EndRunAtExit();

  std::int32_t CheckKeyCode = 44;
  std::int32_t PunchKeyCode = 13;
  bool CheckKeyLatched = false;
  bool PunchKeyDown = false;

 private:
  void StopRun();
  void PressSequence();
  void ReleaseSequence();
  void SendModifiers(bool up);

  PunchView& view_;
  Keyboard& keyboard_;
  Beeper& beeper_;
  TimerResolution& resolution_;
};
