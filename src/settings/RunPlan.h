#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/Bindings.h"
#include "settings/MainSettings.h"
#include "settings/Options.h"
#include "settings/Profiles.h"
#include "settings/RunPair.h"
#include "text/Catalogue.h"

// The cycle a binding or a profile may have: one that presses (2 ms or more), no longer than the
// window's box can hold (kIntervalDigits).
inline constexpr std::int32_t kLeastCycle = 2;
inline constexpr std::int32_t kMostCycle = [] {
  std::int32_t most = 0;
  for (int digit = 0; digit < kIntervalDigits; ++digit) most = most * 10 + 9;
  return most;
}();

// Why a binding or a profile does not run; Usable where it does.
enum class RunFault {
  Usable,
  Incomplete,       // a binding that names no check key or no punch key
  CycleOutOfRange,  // its cycle presses nothing, or more than the window's box holds
  CheckKeyTaken,    // a run before it has its check key
  CheckKeyPressed,  // a run presses its check key, so its own presses would switch it
  PressesCheckKey,  // it presses the check key of a run before it
};

// A fault, and the other run it meets: a binding by its place, or the window's pair.
struct RunVerdict {
  RunFault fault = RunFault::Usable;
  std::optional<std::size_t> otherBinding = std::nullopt;
  bool operator==(const RunVerdict&) const = default;
};

// The runs there are and which may run. No run may press a key that any run checks (by either
// side's code, or through a modifier), and no two runs check the same key: the window's pair
// always runs (its own punch key may be its check key, as the window has always allowed), then
// each binding in order that meets no run before it, then each profile (the window's run in
// a program of its own) that presses no binding's check key.
struct RunVerdicts {
  std::vector<RunVerdict> bindings;
  std::vector<RunVerdict> profiles;
};
RunVerdicts JudgeRuns(const RunPair& window, const std::vector<Binding>& bindings,
                      const std::vector<Profile>& profiles);

// How the binding at `index` meets the window's pair and the other bindings that run, whichever
// comes first: what a dialog refuses as the binding is set.
RunVerdict JudgeBindingAsSet(const RunPair& window, const std::vector<Binding>& bindings,
                             std::size_t index);
// Raises the refusal of a change of the window's pair from `before` to `after` that would make
// it meet a binding that runs beside `before` (one that did not run stays as it was).
void RefuseWindowChange(const RunPair& before, const RunPair& after,
                        const std::vector<Binding>& bindings);

// What a binding runs: its values over the window's pair; per-program settings are the window's
// pair's alone.
RunPair BindingPair(const RunPair& window, const Binding& binding);

// What each binding is called in commands, the icon and the dialog: its name, or its section's
// where it has none, where its name is longer than kMostBindingNameBytes or an earlier binding
// is called so.
std::vector<std::string> BindingNames(const std::vector<Binding>& bindings);
// Why the binding is not called by its own name; empty where it is, or has none.
std::string NameNote(const Binding& binding, const std::string& calledAs, Language language);

// What the dialogs' lists add to a binding's or profile's name: why it does not run; empty
// where it runs. `names` are the bindings' names, for the other run.
std::string FaultNote(const RunVerdict& verdict, const std::vector<std::string>& names,
                      Language language);
// The refusal of a value the user set that would make this fault.
InterfaceError Refusal(const RunVerdict& verdict, const std::vector<std::string>& names);

// A binding of the plan: what it is called and what it runs.
struct PlannedBinding {
  std::string name;
  RunPair pair;
  bool operator==(const PlannedBinding&) const = default;
};

// Everything the runs are made from: the window's pair with its scan interval and the profiles
// it may play, and the bindings that may run beside it (none with their option off).
struct RunPlan {
  RunPair window;
  std::uint32_t scanInterval = 80;
  std::vector<Profile> profiles;
  std::vector<PlannedBinding> bindings;
  bool operator==(const RunPlan&) const = default;
};

// The plan from the settings, the options as they act.
RunPlan PlanRuns(const MainSettings& main, const Options& options,
                 const std::vector<Profile>& profiles, const std::vector<Binding>& bindings);
