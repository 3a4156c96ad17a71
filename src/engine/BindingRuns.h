#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/BindingRules.h"
#include "engine/BindingRun.h"

// What runs side by side share, made by the program's entry: the keys held across runs (the
// window's run presses through a hand of them too), the fine timer resolution, and one queue of
// deadlines for every binding's timers.
struct RunSharing {
  SharedKeyboard& keys;
  SharedResolution& resolution;
  TimerQueue& queue;
};

// The shared parts themselves, over the system's keyboard, timer resolution and deadline, with
// the hands the window's run uses: made once by the program's entry.
struct SharedRunParts {
  SharedRunParts(Keyboard& keyboard, TimerResolution& resolution, DeadlineTimer& deadline)
      : keys(keyboard),
        windowKeys(keys),
        fine(resolution),
        windowResolution(fine),
        queue(deadline) {}
  RunSharing sharing() { return {keys, fine, queue}; }

  SharedKeyboard keys;
  SharedKeyboard::Hand windowKeys;
  SharedResolution fine;
  SharedResolution::Hand windowResolution;
  TimerQueue queue;
};

// The bindings' runs beside the window's pair: one for each binding that may run, each
// watching its own check key as the window watches its own, all ended with the window's.
class BindingRuns {
 public:
  explicit BindingRuns(const BindingShared& shared) : shared_(shared) {}

  // The runs anew, from the bindings that may run beside this window's pair. Only while none
  // is on: a run keeps its settings to its end.
  void use(const std::vector<Binding>& bindings, const WindowPair& window);
  // Watches the check keys (view mode) or ignores them (edit mode).
  void watch(bool on, std::uint32_t scanInterval);
  // The system's key events tell of a key or button: each run seen from key events takes it.
  void keyMoved(std::uint16_t key, bool down);
  // What a run holds is released: the program is going away, or will be stopped a while.
  void endAtExit();
  void letGoForAPause();

  // How many runs are on, and their names in the bindings' order.
  std::size_t running() const;
  std::vector<std::string> runningNames() const;
  // Whether any binding's check key is read as a mouse button.
  bool anyCheckKeyIsButton() const;
  // The run of the binding of that name; none where no binding that may run has it.
  BindingRun* find(const std::string& name);
  // The names of the bindings that may run, for a name not found.
  std::vector<std::string> names() const;

 private:
  BindingShared shared_;
  std::vector<std::unique_ptr<BindingRun>> runs_;
};
