#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/PunchEngine.h"
#include "engine/RunDisplay.h"
#include "engine/RunSystem.h"
#include "engine/SharedKeyboard.h"
#include "engine/SharedResolution.h"
#include "settings/Options.h"
#include "settings/RunPlan.h"

// Every run of the program: run 0 is the window's pair, then one for each binding of the
// plan, side by side on one queue of deadlines. Keys held are counted across runs, so one
// run's release never lets go of what another still holds. The check keys' events, commands
// from other processes and the icon's reach the runs here; what the runs show goes to the
// display (run 0's texts, and every run's changes).
class Runs {
 public:
  explicit Runs(const RunSystem& system);
  ~Runs();
  Runs(const Runs&) = delete;
  Runs& operator=(const Runs&) = delete;

  // Where run 0 shows its state, and what hears of every run's changes.
  void show(RunDisplay& display) { display_ = &display; }
  // The runs as the plan has them: at once while none is on; else once none is, on the
  // timers' next turn (a run keeps its settings to its end, and none is remade from inside a
  // run that is stopping). Whether a start or stop beeps follows at once.
  void use(const RunPlan& plan);
  // View mode watches every check key; in edit mode none is watched, and a command does not
  // switch a run either.
  void watch(bool on);
  bool watching() const { return watching_; }

  // A command from another process or the icon's menu, for the run of the binding of that name
  // or, with none, the window's: the run switched as its check key switches it (not in edit
  // mode), or only asked after. The run's state after it; nothing where no binding that runs
  // has that name.
  std::optional<RunState> command(RunCommand command, const std::string& binding = {});
  // The names of the bindings that run, for a name not found, and whether their option is on.
  std::vector<std::string> bindingNames() const;
  bool bindingsOn() const { return plan_.window.options.bindings; }
  // What every run holds is released: the program is going away, or will be stopped a while.
  void endAtExit();
  void letGoForAPause();

  // What the system settles for some options: its keys are physical keys, or it has no key
  // events to tell of.
  SystemFacts facts() const;
  // The window's pair's run, to look at.
  const PunchEngine& window() const { return window_; }
  RunState windowState() const;
  // The profile the window's run plays; empty without one.
  std::string profileInForce() const;
  bool anyRunOn() const;
  // Whether a run that is on sends this key into the window in front (this program's own too).
  bool sends(std::uint16_t key) const;
  // How many bindings' runs are on, and their names in the bindings' order.
  std::size_t bindingsRunning() const;
  std::vector<std::string> runningBindingNames() const;

 private:
  // One run of a binding: the name it is called by, its hands on the shared keys and timer
  // resolution, its engine.
  struct BindingRun;
  class BindingDisplay;

  RunPorts PortsFor(KeySender& keys, TimerResolution& resolution) const;
  void remake(const RunPlan& plan);
  void keyMoved(std::uint16_t key, bool down);
  // What the key events must tell of for the check keys now.
  void listen();
  void someRunChanged();
  void lookForDroppedKeys();
  std::vector<PunchEngine*> engines();

  RunSystem system_;
  RunDisplay* display_ = nullptr;
  std::unique_ptr<BindingDisplay> bindingDisplay_;
  SharedKeyboard keys_;
  SharedResolution resolution_;
  SharedKeyboard::Hand windowKeys_;
  SharedResolution::Hand windowResolution_;
  std::unique_ptr<RunDisplay> windowDisplay_;
  PunchEngine window_;
  std::vector<std::unique_ptr<BindingRun>> bindings_;
  RunPlan plan_;
  // A plan to put to use once no run is on.
  std::optional<RunPlan> pending_;
  QueuedTimer remakeLater_;
  // While a run is on, a look now and then at whether the window in front drops its keys.
  static constexpr std::uint32_t kDroppedLookMs = 250;
  QueuedTimer droppedLook_;
  bool keysDropped_ = false;
  bool watching_ = false;
};
