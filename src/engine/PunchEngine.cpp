#include "engine/PunchEngine.h"

#include "engine/FullKeyScan.h"
#include "keys/MouseButtons.h"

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

PunchEngine::PunchEngine(PunchView& view, const SystemServices& system)
    : view_(view), system_(system), lockedGate_(system.frontWindow) {}

// A run started by holding its own key could never see the user let go (its own key-ups read
// the same), so such a run toggles as without hold.
const RunTrigger& PunchEngine::TriggerFor(const Options& options) const {
  if (options.hold && !IsOwnKey(CheckKeyCode, PunchKeyCode, view_.modifiers())) return hold_;
  return toggle_;
}

const CheckKeySight& PunchEngine::Sight() const {
  const bool instant = view_.punchTimerEnabled() ? run_.instantCheck : view_.options().instantCheck;
  return instant ? static_cast<const CheckKeySight&>(events_) : polled_;
}

void PunchEngine::tmrKeyScanTimer() {
  // Re-armed around every tick, so the next tick comes a full interval after this one ends.
  view_.setScanTimerEnabled(false);
  if (Sight().pollsCheckKey()) SeeCheckKey(CheckKeyDown());
  if (view_.punchTimerEnabled()) FollowGate();
  if (Sight().scanTicks(view_.punchTimerEnabled(), run_.lockWindow)) {
    view_.setScanTimerEnabled(true);
  }
}

void PunchEngine::CheckKeyMoved(bool down) {
  SeeCheckKey(down);
  view_.setScanTimerEnabled(Sight().scanTicks(view_.punchTimerEnabled(), run_.lockWindow));
}

void PunchEngine::tmrPuncherTimer() {
  const bool cycleStart = ticks_++ % 2 == 0;
  if (FollowGate() != GateAnswer::Punch) return;
  const PunchStep step = rhythm_->atPunchTick(PunchKeyDown, cycleStart);
  if (step == PunchStep::Release || step == PunchStep::ReleaseThenPress) {
    view_.stopReleaseTimer();
    ReleaseSequence();
    if (EndIfLongEnough()) return;
  }
  if (step == PunchStep::Press || step == PunchStep::ReleaseThenPress) {
    PressSequence();
    if (const std::uint32_t releaseAfter = rhythm_->releaseAfter()) {
      view_.startReleaseTimer(releaseAfter);
    }
  }
}

void PunchEngine::tmrReleaseTimer() {
  view_.stopReleaseTimer();
  if (!view_.punchTimerEnabled() || !PunchKeyDown) return;
  ReleaseSequence();
  EndIfLongEnough();
}

void PunchEngine::EndRunAtExit() {
  if (view_.punchTimerEnabled()) StopRun();
}

void PunchEngine::LetGoForAPause() {
  view_.stopReleaseTimer();
  if (!PunchKeyDown) return;
  ReleaseSequence();
  // A press cut short is a press ended: a run of that many presses is over.
  EndIfLongEnough();
}

// With the buttons on, a check key that is a button is read as the button.
bool PunchEngine::CheckKeyDown() {
  const Options options = view_.punchTimerEnabled() ? run_ : view_.options();
  if (options.mouseButtons && IsMouseButton(CheckKeyCode)) {
    return system_.keyboard.buttonState(static_cast<std::uint8_t>(CheckKeyCode)) & KeyDownBit;
  }
  return system_.keyboard.keyState(CheckKeyCode) & KeyDownBit;
}

void PunchEngine::SeeCheckKey(bool down) {
  const bool running = view_.punchTimerEnabled();
  const CheckKeyDecision decision =
      TriggerFor(running ? run_ : view_.options()).decide(down, CheckKeyLatched, running);
  if (decision.change != RunChange::Unchanged) {
    if (decision.change == RunChange::Start) {
      StartRun();
    } else {
      StopRun();
    }
    system_.beeper.beep();
  }
  // Not reached when the start fails: the press is then not taken.
  CheckKeyLatched = decision.latched;
}

GateAnswer PunchEngine::FollowGate() {
  const GateAnswer answer = gate_->ask();
  switch (answer) {
    case GateAnswer::Punch:
      if (waiting_) {
        waiting_ = false;
        view_.setStatusText(RunningStatus);
      }
      break;
    case GateAnswer::Wait:
      if (!waiting_) {
        waiting_ = true;
        view_.setStatusText(WaitingStatus);
        // Only a held key needs letting go: no stray key-up reaches the window now in front.
        if (PunchKeyDown) {
          view_.stopReleaseTimer();
          ReleaseSequence();
          EndIfLongEnough();
        }
      }
      break;
    case GateAnswer::Stop:
      StopRun();
      system_.beeper.beep();
      break;
  }
  return answer;
}

void PunchEngine::StartRun() {
  run_ = view_.options();
  view_.setCaption(RunningCaption);
  view_.setStatusText(RunningStatus);
  lockedGate_.reset();
  gate_ = run_.lockWindow ? static_cast<WindowGate*>(&lockedGate_) : &openGate_;
  waiting_ = false;
  pressTime_ = PressTimeRhythm(EffectivePressTime(run_.pressTime, view_.punchTimerInterval() * 2));
  rhythm_ = pressTime_.releaseAfter() ? static_cast<const Rhythm*>(&pressTime_) : &halves_;
  length_ = RunLength(run_.count);
  ticks_ = 0;
  presses_ = 0;
  system_.timerResolution.requestFine();
  // Nothing is pressed yet: the first press comes with the first punch tick.
  view_.setPunchTimerEnabled(true);
}

void PunchEngine::StopRun(bool releaseKeys) {
  view_.setCaption(PausedCaption);
  view_.setStatusText(PausedStatus);
  view_.setPunchTimerEnabled(false);
  view_.stopReleaseTimer();
  // Sent whether or not the key is down, so a stop never leaves anything held; a run waiting
  // for its window holds nothing, and its key-ups would only reach the window now in front.
  if (releaseKeys && !waiting_) ReleaseSequence();
  system_.timerResolution.release();
}

bool PunchEngine::EndIfLongEnough() {
  if (!length_.overAfter(presses_)) return false;
  StopRun(false);
  system_.beeper.beep();
  return true;
}

void PunchEngine::PressSequence() {
  SendPunch(false);
  PunchKeyDown = true;
  ++presses_;
  view_.setIndicatorLit(true);
  SendModifiers(false);
}

void PunchEngine::ReleaseSequence() {
  // A key-up of a key not held changes nothing; a button-up is a release the game or a drag
  // under the pointer takes as real, so a button is let go only when the run holds it.
  if (PunchKeyDown || !PunchIsButton()) SendPunch(true);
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

bool PunchEngine::PunchIsButton() const {
  return run_.mouseButtons && IsMouseButton(static_cast<std::uint8_t>(PunchKeyCode));
}

// With the buttons on, a punch key that is a button is clicked where the pointer is.
void PunchEngine::SendPunch(bool up) {
  const auto code = static_cast<std::uint8_t>(PunchKeyCode);
  if (PunchIsButton()) {
    system_.keyboard.sendButton(code, up);
  } else {
    SendKey(code, up);
  }
}

void PunchEngine::SendKey(std::uint8_t code, bool up) {
  KeyScan scan;
  if (run_.scanCodes && !system_.keyboard.sendsPhysicalKeys()) {
    scan = FullKeyScan(*system_.scanCodes, code);
  }
  system_.keyboard.sendKey(code, up, scan);
}
