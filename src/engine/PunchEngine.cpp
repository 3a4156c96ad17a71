#include "engine/PunchEngine.h"

namespace {
constexpr std::uint8_t kShiftCode = 16;
constexpr std::uint8_t kCtrlCode = 17;
constexpr std::uint8_t kAltCode = 18;
}  // namespace

PunchEngine::PunchEngine(PunchView& view, Keyboard& keyboard, Beeper& beeper,
                         TimerResolution& resolution)
    : view_(view), keyboard_(keyboard), beeper_(beeper), resolution_(resolution) {}

void PunchEngine::tmrKeyScanTimer() {
  // Re-armed around every tick, so the next tick comes a full interval after this one ends.
  view_.setScanTimerEnabled(false);
  if (keyboard_.keyState(CheckKeyCode) & KeyDownBit) {
    if (!CheckKeyLatched) {
      if (view_.punchTimerEnabled()) {
        StopRun();
      } else {
        // Nothing is pressed yet: the first press comes with the first punch tick.
        view_.setCaption(RunningCaption);
        view_.setStatusText(RunningStatus);
        resolution_.requestFine();
        view_.setPunchTimerEnabled(true);
      }
      beeper_.beep();
      CheckKeyLatched = true;
    }
  } else {
    CheckKeyLatched = false;
  }
  view_.setScanTimerEnabled(true);
}

void PunchEngine::tmrPuncherTimer() {
  if (PunchKeyDown) {
    ReleaseSequence();
  } else {
    PressSequence();
  }
}

void PunchEngine::EndRunAtExit() {
  if (view_.punchTimerEnabled()) StopRun();
}

void PunchEngine::StopRun() {
  view_.setCaption(PausedCaption);
  view_.setStatusText(PausedStatus);
  view_.setPunchTimerEnabled(false);
  // Sent whether or not the key is down, so a stop never leaves anything held.
  ReleaseSequence();
  resolution_.release();
}

void PunchEngine::PressSequence() {
  keyboard_.sendKey(static_cast<std::uint8_t>(PunchKeyCode), false);
  PunchKeyDown = true;
  view_.setIndicatorLit(true);
  SendModifiers(false);
}

void PunchEngine::ReleaseSequence() {
  keyboard_.sendKey(static_cast<std::uint8_t>(PunchKeyCode), true);
  PunchKeyDown = false;
  view_.setIndicatorLit(false);
  SendModifiers(true);
}

void PunchEngine::SendModifiers(bool up) {
  const ModifierSet modifiers = view_.modifiers();
  if (modifiers.shift) keyboard_.sendKey(kShiftCode, up);
  if (modifiers.ctrl) keyboard_.sendKey(kCtrlCode, up);
  if (modifiers.alt) keyboard_.sendKey(kAltCode, up);
}
