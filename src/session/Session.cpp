/*
 * Ties the settings store to the runs: changes of settings go through changeSettings, which writes
 * them and then hands the runs a fresh plan. What the runs report comes back through the
 * RunDisplay overrides into state_, and changed() tells the view if one is attached. Requests from
 * another process reach the same runs through answer() and carryOut().
 */
#include "session/Session.h"

Session::Session(const SessionParts& parts)
    : parts_(parts),
      queue_(parts.deadline),
      runs_({parts.ports, queue_}),
      watch_(queue_, TimerTurn::Watches),
      store_(parts.profile, parts.settingsFile) {
  // Done in the body, when state_ and view_ are initialised too: both are declared after runs_,
  // and the callbacks use them.
  runs_.show(*this);
}

void Session::setEditing(bool editing) {
  runs_.watch(!editing);
  state_.editing = editing;
  changed();
}

void Session::setKeysReach(KeysReach reach) {
  state_.keysReach = reach;
  changed();
}

void Session::changed() {
  if (view_) view_->stateChanged();
}

void Session::showRun(const RunShown& shown) {
  state_.window = shown;
  changed();
}

void Session::setIndicatorLit(bool lit) {
  if (view_) view_->setIndicatorLit(lit);
}

void Session::runStateChanged() {
  state_.bindingsRunning = runs_.runningBindingNames();
  changed();
}

void Session::setKeysDropped(bool dropped) {
  state_.keysDropped = dropped;
  changed();
}

void Session::load() {
  store_.load();
  runs_.use(store_.plan(runs_.facts()));
}

void Session::changeSettings(const std::function<void()>& change) {
  try {
    change();
  } catch (...) {
    // A plan is made here too, so that the runs follow what the store holds after a failed change;
    // the rethrow passes the error on.
    runs_.use(store_.plan(runs_.facts()));
    throw;
  }
  runs_.use(store_.plan(runs_.facts()));
}

void Session::writeMain(std::span<const MainKey> keys,
                        const std::function<void(MainKey, MainSettings&)>& take) {
  changeSettings([&] { store_.writeMain(keys, take); });
}

void Session::setSwitch(Option option, bool on) {
  changeSettings([&] { store_.setSwitch(option, on); });
}

void Session::setNumber(Option option, std::uint32_t value) {
  changeSettings([&] { store_.setNumber(option, value); });
}

void Session::writeProfiles(const std::vector<Profile>& profiles) {
  changeSettings([&] { store_.writeProfiles(profiles); });
}

void Session::writeBindings(const std::vector<Binding>& bindings) {
  changeSettings([&] { store_.writeBindings(bindings); });
}

void Session::writePositionAndRelease(std::int32_t top, std::int32_t left) {
  try {
    store_.writePosition(top, left);
  } catch (...) {
    // The settings go away at every close, written or not; the error still reaches the user.
    store_.release();
    throw;
  }
  store_.release();
}

std::optional<std::string> Session::answer(std::string_view message,
                                           const EventDispatch& dispatch) {
  return RemoteAnswer(message, [&](const RemoteAsk& ask) {
    std::optional<RemoteResult> result;
    // The result is read as soon as run() returns, so the work has to be finished by then; if
    // nothing set it, the empty optional goes back to RemoteAnswer.
    dispatch.run([&] { result = carryOut(ask); });
    return result;
  });
}

RemoteResult Session::carryOut(const RemoteAsk& ask) {
  if (const auto state = runs_.command(ask.verb, ask.binding)) return {state, {}};
  return {std::nullopt, runs_.bindingNames(), !runs_.bindingsOn()};
}
