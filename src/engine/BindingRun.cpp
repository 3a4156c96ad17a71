/*
 * Runs one binding by being the view of its own PunchEngine. The queue's timers tick the engine,
 * and the engine sets those timers through the view's overrides. Modifiers and options are merged
 * afresh at each call, so they follow the window, which must outlive this object.
 */
#include "engine/BindingRun.h"

#include "engine/BindingRules.h"

// engine_ is the last member, so the hands that Services passes on exist before it, and the timers
// are still there while it is destroyed.
BindingRun::BindingRun(const Binding& binding, std::string name, const BindingShared& shared)
    : binding_(binding),
      name_(std::move(name)),
      window_(shared.window),
      stateChanged_(shared.stateChanged),
      hand_(shared.keys),
      resolution_(shared.resolution),
      scan_(shared.queue, TimerTurn::Watches),
      punch_(shared.queue, TimerTurn::PressesKeys),
      step_(shared.queue, TimerTurn::PressesKeys),
      engine_(*this, Services(shared.system)) {
  engine_.CheckKeyCode = binding.settings.checkKey.value_or(0);
  engine_.PunchKeyCode = binding.settings.punchKey.value_or(0);
  // punchInterval is twice the timer's interval, so the window's is doubled before the halving: 25
  // becomes 50, then 25 again. It is read once, here.
  const std::int32_t interval = binding.settings.punchInterval.value_or(
      static_cast<std::int32_t>(window_.punchTimerInterval() * 2));
  punch_.setInterval(static_cast<std::uint32_t>(interval) >> 1);
  scan_.setOnTimer([this] { engine_.tmrKeyScanTimer(); });
  punch_.setOnTimer([this] { engine_.tmrPuncherTimer(); });
  step_.setOnTimer([this] { engine_.tmrStepTimer(); });
}

SystemServices BindingRun::Services(const SystemServices& system) {
  return {hand_,
          system.beeper,
          system.profile,
          resolution_,
          system.frontWindow,
          system.windowIdentities,
          system.keyEvents,
          system.timers,
          system.random,
          system.scanCodes,
          system.settingsFile};
}

void BindingRun::watch(bool on, std::uint32_t scanInterval) {
  scan_.setInterval(scanInterval);
  // Paused and seen from key events, the check key needs no scan; a run times its own.
  scan_.setEnabled(on && (engine_.State() != RunState::Paused || !options().instantCheck));
}

ModifierSet BindingRun::modifiers() const {
  return BindingModifiers(binding_, window_.modifiers());
}

Options BindingRun::options() const {
  return BindingOptions(binding_, window_.options());
}

// Static because a reference is returned; a local vector would be gone by then.
const std::vector<Profile>& BindingRun::profiles() const {
  static const std::vector<Profile> none;
  return none;
}

void BindingRun::startStepTimer(std::uint32_t interval) {
  step_.setInterval(interval);
  step_.setEnabled(true);
}

// Calling an empty std::function would throw.
void BindingRun::runStateChanged() {
  if (stateChanged_) stateChanged_();
}
