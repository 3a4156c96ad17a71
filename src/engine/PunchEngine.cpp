#include "engine/PunchEngine.h"

#include "engine/ProfileChoice.h"
#include "keys/KeySides.h"
#include "keys/MouseButtons.h"
#include "keys/SentKeys.h"
#include "ports/ScanCodes.h"

namespace {
constexpr std::int64_t kMicrosPerMilli = 1000;

// Whether the run's own key events make the check key read as down.
bool IsOwnKey(std::int32_t checkKey, const RunSettings& settings) {
  return IsSentByRun(checkKey, settings.pair.punchKey, settings.pair.modifiers);
}
}  // namespace

PunchEngine::PunchEngine(const RunPorts& ports, RunDisplay& display)
    : ports_(ports),
      display_(display),
      tmrKeyScan_(ports.queue, TimerTurn::Watches),
      tmrPuncher_(ports.queue, TimerTurn::PressesKeys),
      stepTimer_(ports.queue, TimerTurn::PressesKeys),
      lockedGate_(ports.frontWindow) {
  tmrKeyScan_.setOnTimer([this] { tmrKeyScanTimer(); });
  tmrPuncher_.setOnTimer([this] { tmrPuncherTimer(); });
  stepTimer_.setOnTimer([this] { tmrStepTimer(); });
}

void PunchEngine::use(const RunPair& pair, std::uint32_t scanInterval,
                      const std::vector<Profile>& profiles) {
  pair_ = pair;
  profiles_ = profiles;
  quiet_ = pair.options.quiet;
  tmrKeyScan_.setInterval(scanInterval);
  if (!Running()) tmrPuncher_.setInterval(HalfInterval(pair.punchInterval));
  if (watching_) UpdateScan();
}

void PunchEngine::watch(bool on) {
  watching_ = on;
  UpdateScan();
}

RunSettings PunchEngine::InForce() const {
  return Running() ? run_ : MakeRunSettings(pair_);
}

// A run started by holding its own key could never see the user let go (its own key-ups read
// the same), so such a run toggles as without hold.
const RunTrigger& PunchEngine::TriggerFor(const RunSettings& settings) const {
  if (settings.pair.options.hold && !IsOwnKey(CheckKeyCode(), settings)) return hold_;
  return toggle_;
}

const CheckKeySight& PunchEngine::SightFor(const RunSettings& settings) const {
  if (settings.pair.options.instantCheck) return events_;
  return polled_;
}

const CheckKeySight& PunchEngine::Sight() const {
  return Running() ? *sight_ : SightFor(InForce());
}

bool PunchEngine::Sends(std::uint16_t key) const {
  return Running() && IsOwnKey(key, run_);
}

bool PunchEngine::SeesCheckKeyFromEvents() const {
  return !Sight().pollsCheckKey();
}

void PunchEngine::UpdateScan() {
  tmrKeyScan_.setEnabled(watching_ &&
                         Sight().scanTicks(Running(), InForce().pair.options.lockWindow));
}

bool PunchEngine::CheckKeyIsButton() const {
  return InForce().pair.options.mouseButtons && IsMouseButton(CheckKeyCode());
}

void PunchEngine::tmrKeyScanTimer() {
  // Re-armed around every tick, so the next tick comes a full interval after this one's.
  tmrKeyScan_.setEnabled(false);
  if (Sight().pollsCheckKey()) SeeCheckKey(CheckKeyDown());
  if (Running() && SettleProfile()) FollowGate();
  UpdateScan();
}

void PunchEngine::CheckKeyMoved(std::uint16_t key, bool down) {
  if (!watching_ || Sight().pollsCheckKey()) return;
  if (CheckKeyIsButton() != IsMouseButton(key) || !IsEventOfKey(CheckKeyCode(), key)) return;
  SeeCheckKey(down);
  UpdateScan();
}

void PunchEngine::CheckKeyLetGo() {
  if (!watching_ || CheckKeyIsButton()) return;
  SeeCheckKey(false);
  UpdateScan();
}

void PunchEngine::PunchTimerArmed() {
  nextTickDue_ = tmrPuncher_.armedAt() + tmrPuncher_.interval() * kMicrosPerMilli;
}

void PunchEngine::tmrPuncherTimer() {
  const std::int64_t period = tmrPuncher_.interval() * kMicrosPerMilli;
  const std::int64_t due = tmrPuncher_.periodDue();
  // The queue passes over the periods missed while the program was held up.
  const std::int64_t missed = (due - nextTickDue_) / period;
  nextTickDue_ = due + period;
  const bool settling = choosingProfile_;
  if (!SettleProfile()) return;
  if (missed > 0 && !settling) {
    CatchUp(missed);
    if (!Running()) return;
  }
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

void PunchEngine::CatchUp(std::int64_t missed) {
  stepTimer_.setEnabled(false);
  ticks_ += missed;
  const std::int64_t late = ports_.queue.now() - tmrPuncher_.periodDue();
  const std::int64_t now = TickTime(ticks_) + (late + kMicrosPerMilli - 1) / kMicrosPerMilli;
  if (PunchKeyDown) {
    ReleaseSequence();
    if (EndIfLongEnough()) return;
  }
  schedule_.skipTo(now);
}

void PunchEngine::tmrStepTimer() {
  stepTimer_.setEnabled(false);
  if (!Running() || waiting_) return;
  // A punch tick due too: the program was held up, and the tick catches up.
  if (ports_.queue.now() >= nextTickDue_) return;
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
  stepTimer_.setEnabled(false);
  const auto due = schedule_.nextDue();
  if (!due || *due >= TickTime(ticks_)) return;
  stepDue_ = *due;
  stepTimer_.setInterval(static_cast<std::uint32_t>(*due - now));
  stepTimer_.setEnabled(true);
}

void PunchEngine::Beep() {
  if (!quiet_) ports_.beeper.beep();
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
  if (!Sight().pollsCheckKey()) UpdateScan();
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
  stepTimer_.setEnabled(false);
  if (!PunchKeyDown) return;
  ReleaseSequence();
  schedule_.endPress();
  // A press cut short is a press ended: a run of that many presses is over.
  EndIfLongEnough();
}

// With the buttons on, a check key that is a button is read as the button.
bool PunchEngine::CheckKeyDown() {
  if (CheckKeyIsButton()) {
    return ports_.keyState.buttonState(static_cast<std::uint8_t>(CheckKeyCode())) & KeyDownBit;
  }
  return ports_.keyState.keyState(CheckKeyCode()) & KeyDownBit;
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
        display_.showRun(ShownWhileOn());
        display_.runStateChanged();
      }
      break;
    case GateAnswer::Wait:
      if (!waiting_) {
        waiting_ = true;
        display_.showRun(ShownWhileOn());
        // Only a held key needs letting go: no stray key-up reaches the window now in front.
        stepTimer_.setEnabled(false);
        regrid_ = true;
        if (PunchKeyDown) {
          ReleaseSequence();
          EndIfLongEnough();
        }
        display_.runStateChanged();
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
  run_ = MakeRunSettings(pair_);
  PickPolicies();
  lockedGate_.reset();
  ticks_ = 0;
  presses_ = 0;
  choosingProfile_ = run_.pair.options.profiles;
  waiting_ = !SettleProfile();
  display_.showRun(ShownWhileOn());
  ports_.resolution.requestFine();
  // Nothing is pressed yet: the first press comes with the first punch tick, or before it
  // where it strays early.
  tmrPuncher_.setInterval(run_.tickInterval);
  tmrPuncher_.setEnabled(true);
  PunchTimerArmed();
  if (!waiting_) TimeNextStep(TickTime(-1));
  display_.runStateChanged();
}

RunShown PunchEngine::ShownWhileOn() const {
  return {waiting_ ? RunState::Waiting : RunState::Running, run_.profile};
}

void PunchEngine::PickPolicies() {
  const Options& options = run_.pair.options;
  trigger_ = &TriggerFor(run_);
  sight_ = &SightFor(run_);
  gate_ = options.lockWindow ? static_cast<WindowGate*>(&lockedGate_) : &openGate_;
  const std::uint32_t cycle = run_.tickInterval * 2;
  const std::uint32_t pressTime = EffectivePressTime(options.pressTime, cycle);
  const std::uint32_t length = pressTime ? pressTime : run_.tickInterval;
  Rhythm* rhythm = &even_;
  if (options.jitter) {
    rhythm = &jittered_.emplace(length, cycle, options.jitter, ports_.random);
  } else {
    even_ = EvenRhythm(length);
  }
  schedule_.restart(*rhythm, cycle);
  regrid_ = false;
  pressLimit_ = PressLimit(options.count);
}

bool PunchEngine::SettleProfile() {
  if (!choosingProfile_) return true;
  const FrontWindow::Id front = ports_.frontWindow.front();
  if (front == FrontWindow::NoWindow) return false;
  choosingProfile_ = false;
  // A locked run belongs to the same window.
  lockedGate_.lockTo(front);
  const auto chosen = ChooseProfile(profiles_, ports_.windowIdentities.identify(front));
  if (!chosen) return true;
  // Chosen once a run: the run's record is still its pair's own.
  run_ = WithProfile(run_.pair, profiles_[*chosen]);
  PickPolicies();
  if (Running() && run_.tickInterval != tmrPuncher_.interval()) {
    tmrPuncher_.setInterval(run_.tickInterval);
    PunchTimerArmed();
  }
  // The run's first tick in its own rhythm starts its first cycle.
  ticks_ = 0;
  return true;
}

void PunchEngine::StopRun(bool releaseKeys) {
  display_.showRun({});
  tmrPuncher_.setEnabled(false);
  // A profile's rhythm ends with its run.
  tmrPuncher_.setInterval(HalfInterval(pair_.punchInterval));
  choosingProfile_ = false;
  stepTimer_.setEnabled(false);
  // Sent whether or not the key is down, so a stop never leaves anything held; a run waiting
  // for its window holds nothing, and its key-ups would only reach the window now in front.
  if (releaseKeys && !waiting_) ReleaseSequence();
  ports_.resolution.release();
  display_.runStateChanged();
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
  display_.setIndicatorLit(true);
  SendModifiers(false);
}

void PunchEngine::ReleaseSequence() {
  // A key-up of a key not held changes nothing; a button-up is a release the game or a drag
  // under the pointer takes as real, so a button is let go only when the run holds it.
  if (PunchKeyDown || !run_.punchIsButton) SendPunch(true);
  PunchKeyDown = false;
  display_.setIndicatorLit(false);
  SendModifiers(true);
}

void PunchEngine::SendModifiers(bool up) {
  const ModifierSet& modifiers = run_.pair.modifiers;
  if (modifiers.shift) SendKey(kShiftCode, up);
  if (modifiers.ctrl) SendKey(kCtrlCode, up);
  if (modifiers.alt) SendKey(kAltCode, up);
}

// With the buttons on, a punch key that is a button is clicked where the pointer is.
void PunchEngine::SendPunch(bool up) {
  const auto code = static_cast<std::uint8_t>(run_.pair.punchKey);
  if (run_.punchIsButton) {
    ports_.keys.sendButton(code, up);
  } else {
    SendKey(code, up);
  }
}

void PunchEngine::SendKey(std::uint8_t code, bool up) {
  KeyScan scan;
  if (run_.pair.options.scanCodes && !ports_.keys.sendsPhysicalKeys() && ports_.scanCodes) {
    scan = FullKeyScan(*ports_.scanCodes, code);
  }
  ports_.keys.sendKey(code, up, scan);
}
