#pragma once

#include <cstdint>
#include <vector>

#include "engine/ModifierSet.h"
#include "settings/Bindings.h"
#include "settings/Options.h"

// Why a binding does not run; Usable where it may run.
enum class BindingFault {
  Usable,
  Incomplete,       // it names no check key or no punch key
  CheckKeyTaken,    // the window's pair or an earlier binding has its check key
  CheckKeyPressed,  // a run presses its check key: its own presses would switch it
};

// The window's pair, binding zero, as the bindings meet it.
struct WindowPair {
  std::int32_t checkKey = 0;
  std::int32_t punchKey = 0;
  ModifierSet modifiers;
};

// The modifiers a binding holds with its punch key: those it names, the window's for the rest.
ModifierSet BindingModifiers(const Binding& binding, const ModifierSet& window);

// Each binding's fault, in order. A check key goes to the window's pair first, then to the
// lowest-numbered binding that may run; a check key that a run presses (its punch key, or a
// modifier it holds), the window's or any complete binding's, the binding's own included, is
// refused, so the program never takes its own presses for a press of the user's.
std::vector<BindingFault> BindingFaults(const std::vector<Binding>& bindings,
                                        const WindowPair& window);

// The options a binding's run uses: the window's as they stand, with what the binding names
// laid over them; per-program settings are the window's pair's alone.
Options BindingOptions(const Binding& binding, const Options& window);
