/*
 * Builds the runs from a plan and carries check-key events and commands to their engines. What the
 * engines send goes through hands that count holders on one shared keyboard and one shared timer
 * resolution. Their state changes come back through the two display classes to one method, which
 * starts a waiting plan and the look for dropped keys. The bindings' engines are replaced only
 * while no run is on, so a plan that arrives during a run waits in `pending_`.
 */
#include "engine/Runs.h"

#include <algorithm>

#include "keys/MouseButtons.h"

// A binding's run shows nothing of its own: it only tells that it changed.
class Runs::BindingDisplay : public RunDisplay {
 public:
  explicit BindingDisplay(Runs& runs) : runs_(runs) {}
  void showRun(const RunShown&) override {}
  void setIndicatorLit(bool) override {}
  void runStateChanged() override { runs_.someRunChanged(); }
  void setKeysDropped(bool) override {}

 private:
  Runs& runs_;
};

namespace {
// Run 0's display: the window's, where one is shown, and the runs hear of its changes too.
class WindowDisplay : public RunDisplay {
 public:
  // Holds a reference to the pointer itself, not a copy of it, so a display given to `show` after
  // construction is used from then on; until then texts are dropped but changes still reach the
  // runs.
  WindowDisplay(RunDisplay*& display, std::function<void()> changed)
      : display_(display), changed_(std::move(changed)) {}
  void showRun(const RunShown& shown) override {
    if (display_) display_->showRun(shown);
  }
  void setIndicatorLit(bool lit) override {
    if (display_) display_->setIndicatorLit(lit);
  }
  void runStateChanged() override { changed_(); }
  void setKeysDropped(bool dropped) override {
    if (display_) display_->setKeysDropped(dropped);
  }

 private:
  RunDisplay*& display_;
  std::function<void()> changed_;
};
// Every key a run checks: the window's (a profile keeps it) and each binding's; a mouse button
// is no shortcut.
std::vector<std::uint16_t> CheckKeysOf(const RunPlan& plan) {
  std::vector<std::int32_t> codes{plan.window.checkKey};
  for (const PlannedBinding& binding : plan.bindings) codes.push_back(binding.pair.checkKey);
  std::vector<std::uint16_t> keys;
  for (const std::int32_t code : codes) {
    // Zero and negative codes fail the range test, and so does anything that would not fit a
    // virtual key; the cast below relies on it.
    if (code > 0 && code < 256 && !IsMouseButton(code))
      keys.push_back(static_cast<std::uint16_t>(code));
  }
  // `unique` drops only neighbouring duplicates, so the sort must come first: 70, 65, 70 becomes
  // 65, 70.
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  return keys;
}

}  // namespace

// The engine is given references to the two hands, so they are declared before it: they are
// constructed first and destroyed last, and what the engine sends while it goes still has a hand
// to go through.
struct Runs::BindingRun {
  BindingRun(Runs& runs, std::string runName)
      : name(std::move(runName)),
        keys(runs.keys_),
        resolution(runs.resolution_),
        engine(runs.PortsFor(keys, resolution), *runs.bindingDisplay_) {}

  std::string name;
  SharedKeyboard::Hand keys;
  SharedResolution::Hand resolution;
  PunchEngine engine;
};

Runs::Runs(const RunSystem& system)
    : system_(system),
      bindingDisplay_(std::make_unique<BindingDisplay>(*this)),
      keys_(system.keys),
      resolution_(system.resolution),
      windowKeys_(keys_),
      windowResolution_(resolution_),
      windowDisplay_(std::make_unique<WindowDisplay>(display_, [this] { someRunChanged(); })),
      window_(PortsFor(windowKeys_, windowResolution_), *windowDisplay_),
      remakeLater_(system.queue, TimerTurn::Watches),
      droppedLook_(system.queue, TimerTurn::Watches) {
  droppedLook_.setInterval(kDroppedLookMs);
  droppedLook_.setOnTimer([this] { lookForDroppedKeys(); });
  remakeLater_.setInterval(1);
  remakeLater_.setOnTimer([this] {
    // The queue timer would repeat, so it is switched off first. If a run has started again since
    // it was armed, the plan stays in `pending_` and the next change that leaves no run on arms
    // the timer once more.
    remakeLater_.setEnabled(false);
    if (pending_ && !anyRunOn()) remake(*std::exchange(pending_, std::nullopt));
  });
  system_.keyEvents.setReceiver([this](std::uint16_t key, bool down) { keyMoved(key, down); });
  system_.keyEvents.setOnKeysLetGo([this] {
    for (PunchEngine* engine : engines()) engine->CheckKeyLetGo();
  });
}

Runs::~Runs() {
  // Both callbacks capture `this`, so the event source must drop them before the engines are gone.
  system_.keyEvents.setReceiver({});
  system_.keyEvents.setOnKeysLetGo({});
}

RunPorts Runs::PortsFor(KeySender& keys, TimerResolution& resolution) const {
  return {keys,           system_.keyState,    system_.beeper,
          resolution,     system_.frontWindow, system_.windowIdentities,
          system_.random, system_.queue,       system_.scanCodes};
}

// The window's engine comes first, then the bindings' in plan order. The pointers last only until
// `remake` replaces the bindings, so the list is made afresh for each use and must not be kept.
std::vector<PunchEngine*> Runs::engines() {
  std::vector<PunchEngine*> all{&window_};
  for (const auto& run : bindings_) all.push_back(&run->engine);
  return all;
}

void Runs::use(const RunPlan& plan) {
  for (PunchEngine* engine : engines()) engine->setQuiet(plan.window.options.quiet);
  if (anyRunOn()) {
    // A later plan overwrites one still waiting, so only the newest is put to use.
    pending_ = plan;
    return;
  }
  pending_.reset();
  remake(plan);
}

void Runs::remake(const RunPlan& plan) {
  plan_ = plan;
  window_.use(plan.window, plan.scanInterval, plan.profiles);
  // A check key still held from before (the press that stopped a run, say) is no new press:
  // a remade run starts only at the next one.
  std::vector<std::unique_ptr<BindingRun>> old = std::move(bindings_);
  bindings_.clear();
  for (const PlannedBinding& planned : plan.bindings) {
    auto run = std::make_unique<BindingRun>(*this, planned.name);
    run->engine.use(planned.pair, plan.scanInterval);
    // Runs are matched by check key, not by name, so a renamed binding keeps its latch. With no
    // earlier run on that key, the key's state now decides: held down counts as already acted on.
    // The old runs stay alive in `old` until this method returns, which is what lets their latches
    // be read here.
    const auto before = std::find_if(old.begin(), old.end(), [&](const auto& was) {
      return was->engine.CheckKeyCode() == planned.pair.checkKey;
    });
    run->engine.CheckKeyLatched =
        before != old.end() ? (*before)->engine.CheckKeyLatched
                            : (system_.keyState.keyState(planned.pair.checkKey) & KeyDownBit) != 0;
    run->engine.watch(watching_);
    bindings_.push_back(std::move(run));
  }
  if (system_.shortcuts) system_.shortcuts->bind(CheckKeysOf(plan));
  // The new check keys may need other events than the old ones did, so what is listened for is
  // worked out again.
  listen();
}

void Runs::watch(bool on) {
  // Set before `listen`, which reads it, and kept for the runs that `remake` makes later.
  watching_ = on;
  for (PunchEngine* engine : engines()) engine->watch(on);
  listen();
}

void Runs::listen() {
  using Heard = KeyEventSource::Heard;
  Heard heard = Heard::Nothing;
  if (watching_) {
    for (PunchEngine* engine : engines()) {
      if (!engine->SeesCheckKeyFromEvents()) continue;
      // One button among the check keys is enough to ask for buttons too. `max` keeps a later
      // keyboard key from lowering that answer, so it relies on the values of `Heard` rising from
      // Nothing through Keys to KeysAndButtons.
      heard = engine->CheckKeyIsButton() ? Heard::KeysAndButtons : std::max(heard, Heard::Keys);
    }
  }
  system_.keyEvents.listen(heard);
}

void Runs::keyMoved(std::uint16_t key, bool down) {
  // An engine may stop its run in the middle of this loop. That only arms `remakeLater_` and never
  // remakes the bindings on the spot, so the remaining pointers stay good.
  for (PunchEngine* engine : engines()) engine->CheckKeyMoved(key, down);
}

void Runs::someRunChanged() {
  if (display_) display_->runStateChanged();
  const bool on = anyRunOn();
  if (pending_ && !on) remakeLater_.setEnabled(true);
  // True only when the first run starts or the last one ends; a second run starting beside the
  // first changes nothing here. The look is made at once, so a start need not wait 250 ms for its
  // first answer, and an end clears the notice.
  if (on != droppedLook_.enabled()) {
    droppedLook_.setEnabled(on);
    lookForDroppedKeys();
  }
}

void Runs::lookForDroppedKeys() {
  // With the timer off the answer is false without asking about the front window, which is how the
  // notice goes away after the last run.
  const bool dropped =
      droppedLook_.enabled() && system_.frontWindow.runsAboveUs(system_.frontWindow.front());
  if (dropped == keysDropped_) return;
  keysDropped_ = dropped;
  windowDisplay_->setKeysDropped(dropped);
}

std::optional<RunState> Runs::command(RunCommand command, const std::string& binding) {
  PunchEngine* engine = &window_;
  if (!binding.empty()) {
    const auto found = std::find_if(bindings_.begin(), bindings_.end(),
                                    [&](const auto& run) { return run->name == binding; });
    // An unknown name gives no state at all, so the caller can tell it from a paused run.
    if (found == bindings_.end()) return std::nullopt;
    engine = &(*found)->engine;
  }
  if (command != RunCommand::Query && watching_) {
    // Waiting counts as running, so a toggle stops a run that is waiting for its window.
    const bool running = engine->State() != RunState::Paused;
    engine->Switch(command == RunCommand::Toggle ? !running : command == RunCommand::Start);
  }
  return engine->State();
}

std::vector<std::string> Runs::bindingNames() const {
  std::vector<std::string> names;
  for (const auto& run : bindings_) names.push_back(run->name);
  return names;
}

void Runs::endAtExit() {
  for (PunchEngine* engine : engines()) engine->EndRunAtExit();
}

void Runs::letGoForAPause() {
  for (PunchEngine* engine : engines()) engine->LetGoForAPause();
}

SystemFacts Runs::facts() const {
  // The last two facts are negated: they are true where the system lacks key events or cannot tell
  // the front window.
  return {system_.keys.sendsPhysicalKeys(), !system_.keyEvents.available(),
          !system_.frontWindow.available()};
}

RunState Runs::windowState() const {
  return window_.State();
}

std::string Runs::profileInForce() const {
  return window_.ProfileInForce();
}

bool Runs::sends(std::uint16_t key) const {
  return window_.Sends(key) ||
         std::any_of(bindings_.begin(), bindings_.end(),
                     [key](const auto& run) { return run->engine.Sends(key); });
}

bool Runs::anyRunOn() const {
  return window_.State() != RunState::Paused || bindingsRunning() > 0;
}

std::size_t Runs::bindingsRunning() const {
  return static_cast<std::size_t>(
      std::count_if(bindings_.begin(), bindings_.end(),
                    [](const auto& run) { return run->engine.State() != RunState::Paused; }));
}

std::vector<std::string> Runs::runningBindingNames() const {
  std::vector<std::string> names;
  for (const auto& run : bindings_) {
    if (run->engine.State() != RunState::Paused) names.push_back(run->name);
  }
  return names;
}
