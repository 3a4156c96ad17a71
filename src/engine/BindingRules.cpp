/*
 * Settles which bindings may run beside the window's pair, and with which settings. In each merge
 * a value the binding names wins and the window's fills the gaps; the same merged modifiers serve
 * to find the keys that runs press.
 */
#include "engine/BindingRules.h"

#include <algorithm>

#include "engine/SentKeys.h"

// A modifier named as false is still named: it stays up even where the window holds it.
ModifierSet BindingModifiers(const Binding& binding, const ModifierSet& window) {
  const RunOverrides& named = binding.settings;
  return {named.shift.value_or(window.shift), named.ctrl.value_or(window.ctrl),
          named.alt.value_or(window.alt)};
}

std::vector<BindingFault> BindingFaults(const std::vector<Binding>& bindings,
                                        const WindowPair& window) {
  const auto complete = [](const Binding& binding) {
    return binding.settings.checkKey && binding.settings.punchKey;
  };
  // Looks at later and refused bindings too, so the answer for a key does not depend on the order;
  // complete() comes first because the optional punch key is dereferenced.
  const auto pressed = [&](std::int32_t key) {
    if (IsSentByRun(key, window.punchKey, window.modifiers)) return true;
    return std::any_of(bindings.begin(), bindings.end(), [&](const Binding& binding) {
      return complete(binding) && IsSentByRun(key, *binding.settings.punchKey,
                                              BindingModifiers(binding, window.modifiers));
    });
  };
  std::vector<BindingFault> faults;
  std::vector<std::int32_t> taken{window.checkKey};
  for (const Binding& binding : bindings) {
    if (!complete(binding)) {
      faults.push_back(BindingFault::Incomplete);
      continue;
    }
    const std::int32_t checkKey = *binding.settings.checkKey;
    if (std::find(taken.begin(), taken.end(), checkKey) != taken.end()) {
      faults.push_back(BindingFault::CheckKeyTaken);
    } else if (pressed(checkKey)) {
      faults.push_back(BindingFault::CheckKeyPressed);
    } else {
      faults.push_back(BindingFault::Usable);
      // Only a usable binding claims its key: two bindings with the same pressed key both get
      // CheckKeyPressed, not CheckKeyTaken.
      taken.push_back(checkKey);
    }
  }
  return faults;
}

Options BindingOptions(const Binding& binding, const Options& window) {
  const RunOverrides& named = binding.settings;
  Options options = window;
  options.hold = named.hold.value_or(window.hold);
  options.pressTime = named.pressTime.value_or(window.pressTime);
  options.count = named.count.value_or(window.count);
  options.jitter = named.jitter.value_or(window.jitter);
  options.scanCodes = named.scanCodes.value_or(window.scanCodes);
  options.profiles = false;
  return options;
}
