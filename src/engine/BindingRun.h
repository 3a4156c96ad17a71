#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/PunchEngine.h"
#include "engine/PunchView.h"
#include "engine/SharedKeyboard.h"
#include "engine/SharedResolution.h"
#include "platform/SystemServices.h"
#include "platform/TimerQueue.h"
#include "settings/Bindings.h"

// What every binding's run shares: the window's pair it defers to, the system, one queue of
// deadlines for every timer, and the keys and resolution held across runs.
struct BindingShared {
  const PunchView& window;
  const SystemServices& system;
  TimerQueue& queue;
  SharedKeyboard& keys;
  SharedResolution& resolution;
  // A run started, stopped, began or ceased to wait.
  std::function<void()> stateChanged;
};

// One binding's run beside the window's: an engine of its own on timers of the queue, pressing
// through a hand of its own. It has no window: what the engine would show there is dropped,
// and what it reads of one is the binding's settings over the window's as they stand.
class BindingRun : private PunchView {
 public:
  BindingRun(const Binding& binding, std::string name, const BindingShared& shared);
  BindingRun(const BindingRun&) = delete;
  BindingRun& operator=(const BindingRun&) = delete;

  const std::string& name() const { return name_; }
  PunchEngine& engine() { return engine_; }
  const PunchEngine& engine() const { return engine_; }
  // Watches the check key by the scan (the window's scan interval), or stops watching it;
  // seen from key events, the engine times its own scans.
  void watch(bool on, std::uint32_t scanInterval);

 private:
  SystemServices Services(const SystemServices& system);

  void setCaption(const std::string&) override {}
  void setStatusText(const std::string&) override {}
  void setIndicatorLit(bool) override {}
  ModifierSet modifiers() const override;
  Options options() const override;
  void setPunchTimerEnabled(bool enabled) override { punch_.setEnabled(enabled); }
  bool punchTimerEnabled() const override { return punch_.enabled(); }
  std::uint32_t punchTimerInterval() const override { return punch_.interval(); }
  void setPunchTimerInterval(std::uint32_t interval) override { punch_.setInterval(interval); }
  const std::vector<Profile>& profiles() const override;
  void setScanTimerEnabled(bool enabled) override { scan_.setEnabled(enabled); }
  void startStepTimer(std::uint32_t interval) override;
  void stopStepTimer() override { step_.setEnabled(false); }
  void runStateChanged() override;

  Binding binding_;
  std::string name_;
  const PunchView& window_;
  std::function<void()> stateChanged_;
  SharedKeyboard::Hand hand_;
  SharedResolution::Hand resolution_;
  QueuedTimer scan_;
  QueuedTimer punch_;
  QueuedTimer step_;
  PunchEngine engine_;
};
