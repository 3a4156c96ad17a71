#include "engine/PunchEngine.h"

#include "engine/ProfileChoice.h"
#include "engine/SentKeys.h"
#include "keys/KeySides.h"
#include "keys/MouseButtons.h"
#include "platform/ScanCodes.h"

namespace {
// Whether the engine's own key events make the check key read as down.
bool IsOwnKey(std::int32_t checkKey, const RunSettings& settings) {
  return IsSentByRun(checkKey, settings.punchKey, settings.modifiers);
}
}  // namespace

PunchEngine::PunchEngine(PunchView& view, const SystemServices& system)
    : view_(view), system_(system), lockedGate_(system.frontWindow) {}

RunSettings PunchEngine::InForce() const {
  if (Running()) return run_;
  return MakeRunSettings(PunchKeyCode, view_.modifiers(), view_.punchTimerInterval(),
                         view_.options());
}

// A run started by holding its own key could never see the user let go (its own key-ups read
// the same), so such a run toggles as without hold.
const RunTrigger& PunchEngine::TriggerFor(const RunSettings& settings) const {
  if (settings.options.hold && !IsOwnKey(CheckKeyCode, settings)) return hold_;
  return toggle_;
}

const CheckKeySight& PunchEngine::SightFor(const RunSettings& settings) const {
  if (settings.options.instantCheck) return events_;
  return polled_;
}

const CheckKeySight& PunchEngine::Sight() const {
  return Running() ? *sight_ : SightFor(InForce());
}

bool PunchEngine::CheckKeyIsButton() const {
  return InForce().options.mouseButtons && IsMouseButton(CheckKeyCode);
}

void PunchEngine::tmrKeyScanTimer() {
  // Re-armed around every tick, so the next tick comes a full interval after this one ends.
  view_.setScanTimerEnabled(false);
  if (Sight().pollsCheckKey()) SeeCheckKey(CheckKeyDown());
  if (Running() && SettleProfile()) FollowGate();
  if (Sight().scanTicks(Running(), InForce().options.lockWindow)) {
    view_.setScanTimerEnabled(true);
  }
}

void PunchEngine::CheckKeyMoved(std::uint16_t key, bool down) {
  if (Sight().pollsCheckKey()) return;
  if (CheckKeyIsButton() != IsMouseButton(key) || !IsEventOfKey(CheckKeyCode, key)) return;
  SeeCheckKey(down);
  view_.setScanTimerEnabled(Sight().scanTicks(Running(), InForce().options.lockWindow));
}

void PunchEngine::tmrPuncherTimer() {
  if (!SettleProfile()) return;
  const std::int64_t now = TickTime(ticks_++);
  switch (FollowGate()) {
    case GateAnswer::Punch:
      if (regrid_) schedule_.restartAt(now);
      regrid_ = false;
      Advance(now);
      break;
    case GateAnswer::Wait:
      regrid_ = true;
      break;
    case GateAnswer::Stop:
      break;
  }
}

void PunchEngine::tmrStepTimer() {
  view_.stopStepTimer();
  if (!Running() || waiting_) return;
  Advance(stepDue_);
}

std::int64_t PunchEngine::TickTime(std::int64_t tick) const {
  return tick * run_.tickInterval;
}

void PunchEngine::Advance(std::int64_t now) {
  while (const auto step = schedule_.take(now)) {
    if (*step == PunchStep::Press) {
      PressSequence();
    } else {
      ReleaseSequence();
      if (EndIfLongEnough()) return;
    }
  }
  TimeNextStep(now);
}

// A step at or after the next punch tick is that tick's: the ticks keep the grid, the step
// timer only fills in between.
void PunchEngine::TimeNextStep(std::int64_t now) {
  view_.stopStepTimer();
  const auto due = schedule_.nextDue();
  if (!due || *due >= TickTime(ticks_)) return;
  stepDue_ = *due;
  view_.startStepTimer(static_cast<std::uint32_t>(*due - now));
}

void PunchEngine::Beep() {
  if (!view_.options().quiet) system_.beeper.beep();
}

void PunchEngine::Switch(bool on) {
  if (on == Running()) return;
  if (on) {
    StartRun();
  } else {
    StopRun();
  }
  Beep();
  // The window in front now is the run's, as at a scan tick that starts one.
  if (Running() && SettleProfile()) FollowGate();
  // Seen from key events, a run locked to its window needs the scan ticks to watch it.
  if (!Sight().pollsCheckKey()) {
    view_.setScanTimerEnabled(Sight().scanTicks(Running(), InForce().options.lockWindow));
  }
}

RunState PunchEngine::State() const {
  if (!Running()) return RunState::Paused;
  return waiting_ ? RunState::Waiting : RunState::Running;
}

std::string PunchEngine::ProfileInForce() const {
  return Running() ? run_.profile : std::string();
}

void PunchEngine::EndRunAtExit() {
  if (Running()) StopRun();
}

void PunchEngine::LetGoForAPause() {
  view_.stopStepTimer();
  if (!PunchKeyDown) return;
  ReleaseSequence();
  regrid_ = true;
  // A press cut short is a press ended: a run of that many presses is over.
  EndIfLongEnough();
}

// With the buttons on, a check key that is a button is read as the button.
bool PunchEngine::CheckKeyDown() {
  if (CheckKeyIsButton()) {
    return system_.keyboard.buttonState(static_cast<std::uint8_t>(CheckKeyCode)) & KeyDownBit;
  }
  return system_.keyboard.keyState(CheckKeyCode) & KeyDownBit;
}

void PunchEngine::SeeCheckKey(bool down) {
  const bool running = Running();
  const CheckKeyDecision decision =
      (running ? *trigger_ : TriggerFor(InForce())).decide(down, CheckKeyLatched, running);
  if (decision.change != RunChange::Unchanged) {
    if (decision.change == RunChange::Start) {
      StartRun();
    } else {
      StopRun();
    }
    Beep();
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
        view_.setStatusText(RunStatus());
        view_.runStateChanged();
      }
      break;
    case GateAnswer::Wait:
      if (!waiting_) {
        waiting_ = true;
        view_.setStatusText(Said(Text::WaitingStatus));
        // Only a held key needs letting go: no stray key-up reaches the window now in front.
        view_.stopStepTimer();
        regrid_ = true;
        if (PunchKeyDown) {
          ReleaseSequence();
          EndIfLongEnough();
        }
        view_.runStateChanged();
      }
      break;
    case GateAnswer::Stop:
      StopRun();
      Beep();
      break;
  }
  return answer;
}

void PunchEngine::StartRun() {
  run_ = InForce();
  windowTickInterval_ = run_.tickInterval;
  PickPolicies();
  lockedGate_.reset();
  ticks_ = 0;
  presses_ = 0;
  view_.setCaption(Said(Text::RunningCaption));
  choosingProfile_ = run_.options.profiles;
  waiting_ = !SettleProfile();
  view_.setStatusText(waiting_ ? Said(Text::WaitingStatus) : RunStatus());
  system_.timerResolution.requestFine();
  // Nothing is pressed yet: the first press comes with the first punch tick, or before it
  // where it strays early.
  view_.setPunchTimerEnabled(true);
  if (!waiting_) TimeNextStep(TickTime(-1));
  view_.runStateChanged();
}

std::string PunchEngine::RunStatus() const {
  if (run_.profile.empty()) return Said(Text::RunningStatus);
  return std::string(Said(Text::RunningStatus)) + ": " + run_.profile;
}

const char* PunchEngine::Said(Text text) const {
  return Say(text, LanguageOf(view_.options()));
}

void PunchEngine::PickPolicies() {
  const Options& options = run_.options;
  trigger_ = &TriggerFor(run_);
  sight_ = &SightFor(run_);
  gate_ = options.lockWindow ? static_cast<WindowGate*>(&lockedGate_) : &openGate_;
  const std::uint32_t cycle = run_.tickInterval * 2;
  const std::uint32_t pressTime = EffectivePressTime(options.pressTime, cycle);
  const std::uint32_t length = pressTime ? pressTime : run_.tickInterval;
  Rhythm* rhythm = &even_;
  if (options.jitter) {
    rhythm = &jittered_.emplace(length, cycle, options.jitter, system_.random);
  } else {
    even_ = EvenRhythm(length);
  }
  schedule_.restart(*rhythm, cycle);
  regrid_ = false;
  pressLimit_ = PressLimit(options.count);
}

bool PunchEngine::SettleProfile() {
  if (!choosingProfile_) return true;
  const FrontWindow::Id front = system_.frontWindow.front();
  if (front == FrontWindow::NoWindow) return false;
  choosingProfile_ = false;
  // A locked run belongs to the same window.
  lockedGate_.lockTo(front);
  const std::vector<Profile>& profiles = view_.profiles();
  const auto chosen = ChooseProfile(profiles, system_.windowIdentities.identify(front));
  if (!chosen) return true;
  run_ = WithProfile(run_, profiles[*chosen]);
  PickPolicies();
  if (run_.tickInterval != windowTickInterval_) view_.setPunchTimerInterval(run_.tickInterval);
  // The run's first tick in its own rhythm starts its first cycle.
  ticks_ = 0;
  return true;
}

void PunchEngine::StopRun(bool releaseKeys) {
  view_.setCaption(Said(Text::PausedCaption));
  view_.setStatusText(Said(Text::PausedStatus));
  view_.setPunchTimerEnabled(false);
  choosingProfile_ = false;
  if (view_.punchTimerInterval() != windowTickInterval_) {
    view_.setPunchTimerInterval(windowTickInterval_);
  }
  view_.stopStepTimer();
  // Sent whether or not the key is down, so a stop never leaves anything held; a run waiting
  // for its window holds nothing, and its key-ups would only reach the window now in front.
  if (releaseKeys && !waiting_) ReleaseSequence();
  system_.timerResolution.release();
  view_.runStateChanged();
}

bool PunchEngine::EndIfLongEnough() {
  if (!pressLimit_.overAfter(presses_)) return false;
  StopRun(false);
  Beep();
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
  if (PunchKeyDown || !run_.punchIsButton) SendPunch(true);
  PunchKeyDown = false;
  view_.setIndicatorLit(false);
  SendModifiers(true);
}

void PunchEngine::SendModifiers(bool up) {
  const ModifierSet& modifiers = run_.modifiers;
  if (modifiers.shift) SendKey(kShiftCode, up);
  if (modifiers.ctrl) SendKey(kCtrlCode, up);
  if (modifiers.alt) SendKey(kAltCode, up);
}

// With the buttons on, a punch key that is a button is clicked where the pointer is.
void PunchEngine::SendPunch(bool up) {
  const auto code = static_cast<std::uint8_t>(run_.punchKey);
  if (run_.punchIsButton) {
    system_.keyboard.sendButton(code, up);
  } else {
    SendKey(code, up);
  }
}

void PunchEngine::SendKey(std::uint8_t code, bool up) {
  KeyScan scan;
  if (run_.options.scanCodes && !system_.keyboard.sendsPhysicalKeys()) {
    scan = FullKeyScan(*system_.scanCodes, code);
  }
  system_.keyboard.sendKey(code, up, scan);
}
