#include "engine/PunchEngine.h"

#include "keys/ExtendedKeys.h"

namespace {
constexpr std::uint8_t kShiftCode = 16;
constexpr std::uint8_t kCtrlCode = 17;
constexpr std::uint8_t kAltCode = 18;

// Whether the engine's own key events make the check key read as down: the punch key itself,
// or a ticked modifier under its generic or its left or right code.
bool IsOwnKey(std::int32_t checkKey, std::int32_t punchKey, const ModifierSet& modifiers) {
  if (checkKey == (punchKey & 0xFF)) return true;
  const auto sideKey = [checkKey](std::int32_t generic, std::int32_t left) {
    return checkKey == generic || checkKey == left || checkKey == left + 1;
  };
  return (modifiers.shift && sideKey(kShiftCode, 0xA0)) ||
         (modifiers.ctrl && sideKey(kCtrlCode, 0xA2)) || (modifiers.alt && sideKey(kAltCode, 0xA4));
}
}  // namespace

PunchEngine::PunchEngine(PunchView& view, const EngineServices& system)
    : view_(view), system_(system) {}

// A run started by holding its own key could never see the user let go (its own key-ups read
// the same), so such a run toggles as without hold.
bool PunchEngine::HoldsToRun() const {
  return options.hold && !IsOwnKey(CheckKeyCode, PunchKeyCode, view_.modifiers());
}

void PunchEngine::tmrKeyScanTimer() {
  // Re-armed around every tick, so the next tick comes a full interval after this one ends.
  view_.setScanTimerEnabled(false);
  const bool down = system_.keyboard.keyState(CheckKeyCode) & KeyDownBit;
  if (HoldsToRun()) {
    if (down && !CheckKeyLatched && !view_.punchTimerEnabled()) {
      StartRun();
      system_.beeper.beep();
      CheckKeyLatched = true;
    } else if (!down && view_.punchTimerEnabled()) {
      StopRun();
      system_.beeper.beep();
    }
    if (!down) CheckKeyLatched = false;
  } else if (down) {
    if (!CheckKeyLatched) {
      if (view_.punchTimerEnabled()) {
        StopRun();
      } else {
        StartRun();
      }
      system_.beeper.beep();
      CheckKeyLatched = true;
    }
  } else {
    CheckKeyLatched = false;
  }
  if (view_.punchTimerEnabled()) FollowLockedWindow();
  view_.setScanTimerEnabled(true);
}

void PunchEngine::tmrPuncherTimer() {
  if (!FollowLockedWindow()) return;
  if (PunchKeyDown) {
    ReleaseSequence();
  } else {
    PressSequence();
  }
}

void PunchEngine::EndRunAtExit() {
  if (view_.punchTimerEnabled()) StopRun();
}

void PunchEngine::StartRun() {
  view_.setCaption(RunningCaption);
  view_.setStatusText(RunningStatus);
  lockedWindow_ = FrontWindow::NoWindow;
  waitingForWindow_ = false;
  system_.resolution.requestFine();
  // Nothing is pressed yet: the first press comes with the first punch tick.
  view_.setPunchTimerEnabled(true);
}

void PunchEngine::StopRun() {
  view_.setCaption(PausedCaption);
  view_.setStatusText(PausedStatus);
  view_.setPunchTimerEnabled(false);
  // Sent whether or not the key is down, so a stop never leaves anything held.
  ReleaseSequence();
  system_.resolution.release();
}

// Whether a run may punch now. A locked run waits, holding nothing, while another window is in
// front, and goes on when its own is back; the punch timer keeps its rhythm meanwhile. Its
// window gone, the run stops as the check key would stop it.
bool PunchEngine::FollowLockedWindow() {
  if (!options.lockWindow) return true;
  const FrontWindow::Id front = system_.frontWindow.front();
  if (lockedWindow_ == FrontWindow::NoWindow) lockedWindow_ = front;
  if (lockedWindow_ != FrontWindow::NoWindow && front == lockedWindow_) {
    if (waitingForWindow_) {
      waitingForWindow_ = false;
      view_.setStatusText(RunningStatus);
    }
    return true;
  }
  if (lockedWindow_ != FrontWindow::NoWindow && !system_.frontWindow.exists(lockedWindow_)) {
    StopRun();
    system_.beeper.beep();
    return false;
  }
  if (!waitingForWindow_) {
    waitingForWindow_ = true;
    view_.setStatusText(WaitingStatus);
    // Only a held key needs letting go: no stray key-up reaches the window now in front.
    if (PunchKeyDown) ReleaseSequence();
  }
  return false;
}

void PunchEngine::PressSequence() {
  SendKey(static_cast<std::uint8_t>(PunchKeyCode), false);
  PunchKeyDown = true;
  view_.setIndicatorLit(true);
  SendModifiers(false);
}

void PunchEngine::ReleaseSequence() {
  SendKey(static_cast<std::uint8_t>(PunchKeyCode), true);
  PunchKeyDown = false;
  view_.setIndicatorLit(false);
  SendModifiers(true);
}

void PunchEngine::SendModifiers(bool up) {
  const ModifierSet modifiers = view_.modifiers();
  if (modifiers.shift) SendKey(kShiftCode, up);
  if (modifiers.ctrl) SendKey(kCtrlCode, up);
  if (modifiers.alt) SendKey(kAltCode, up);
}

void PunchEngine::SendKey(std::uint8_t code, bool up) {
  KeyScan scan;
  if (options.scanCodes) scan = FullKeyScan(system_.scanCodes, code);
  system_.keyboard.sendKey(code, up, scan);
}
