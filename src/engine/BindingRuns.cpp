/*
 * Keeps one BindingRun for each usable binding and hands the window's calls on to them in the
 * bindings' order. Until use() has built the runs, the list is empty and the calls reach nothing.
 */
#include "engine/BindingRuns.h"

#include <algorithm>

void BindingRuns::use(const std::vector<Binding>& bindings, const WindowPair& window) {
  // Destroys the old runs before new ones are made on the same shared keys and queue; pointers got
  // from find() dangle from here on.
  runs_.clear();
  const std::vector<BindingFault> faults = BindingFaults(bindings, window);
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    if (faults[i] != BindingFault::Usable) continue;
    // The index counts refused bindings too: where the second of three is refused, the third is
    // still named by index 2. Each run lives on the heap because its timers' callbacks hold its
    // address, which must not change as the vector grows.
    runs_.push_back(
        std::make_unique<BindingRun>(bindings[i], BindingName(bindings[i], i), shared_));
  }
}

void BindingRuns::watch(bool on, std::uint32_t scanInterval) {
  for (const auto& run : runs_) run->watch(on, scanInterval);
}

void BindingRuns::keyMoved(std::uint16_t key, bool down) {
  for (const auto& run : runs_) run->engine().CheckKeyMoved(key, down);
}

void BindingRuns::endAtExit() {
  for (const auto& run : runs_) run->engine().EndRunAtExit();
}

void BindingRuns::letGoForAPause() {
  for (const auto& run : runs_) run->engine().LetGoForAPause();
}

std::size_t BindingRuns::running() const {
  return static_cast<std::size_t>(std::count_if(runs_.begin(), runs_.end(), [](const auto& run) {
    return run->engine().State() != RunState::Paused;
  }));
}

std::vector<std::string> BindingRuns::runningNames() const {
  std::vector<std::string> names;
  for (const auto& run : runs_) {
    if (run->engine().State() != RunState::Paused) names.push_back(run->name());
  }
  return names;
}

bool BindingRuns::anyCheckKeyIsButton() const {
  return std::any_of(runs_.begin(), runs_.end(),
                     [](const auto& run) { return run->engine().CheckKeyIsButton(); });
}

// Where two runs share a name, the first is found.
BindingRun* BindingRuns::find(const std::string& name) {
  const auto found = std::find_if(runs_.begin(), runs_.end(),
                                  [&](const auto& run) { return run->name() == name; });
  return found == runs_.end() ? nullptr : found->get();
}

std::vector<std::string> BindingRuns::names() const {
  std::vector<std::string> names;
  for (const auto& run : runs_) names.push_back(run->name());
  return names;
}
