/*
 * Decides which bindings and profiles may run beside the window's pair, and words the reason where
 * one may not. JudgeRuns lays each binding over the window's pair and tests it against the runs
 * accepted so far, so of two bindings that meet, the earlier is kept. PlanRuns keeps what those
 * verdicts allow, while JudgeBindingAsSet and RefuseWindowChange apply the same tests to a change
 * being made. Verdicts point to bindings by index, which the naming functions turn into text.
 */
#include "settings/RunPlan.h"

#include <algorithm>

#include "keys/KeySides.h"
#include "keys/SentKeys.h"

namespace {

// A run that may run, as later ones meet it.
struct Usable {
  RunPair pair;
  std::optional<std::size_t> binding;  // nothing for the window's pair
};

bool Presses(const RunPair& presser, std::int32_t key) {
  return IsSentByRun(key, presser.punchKey, presser.modifiers);
}

bool CycleInRange(std::int32_t cycle) {
  return cycle >= kLeastCycle && cycle <= kMostCycle;
}

// How a new run meets one that runs before it; Usable where they keep apart.
RunFault Meets(const RunPair& pair, const RunPair& earlier) {
  // The first test that holds gives the fault, so a shared check key is reported as taken even
  // where one run also presses it.
  if (KeysOverlap(pair.checkKey, earlier.checkKey)) return RunFault::CheckKeyTaken;
  if (Presses(earlier, pair.checkKey)) return RunFault::CheckKeyPressed;
  if (Presses(pair, earlier.checkKey)) return RunFault::PressesCheckKey;
  return RunFault::Usable;
}

}  // namespace

RunPair BindingPair(const RunPair& window, const Binding& binding) {
  RunPair pair = Overlaid(window, binding.settings);
  // No override names this option, so without this line a binding would inherit it from the
  // window.
  pair.options.profiles = false;
  return pair;
}

RunVerdicts JudgeRuns(const RunPair& window, const std::vector<Binding>& bindings,
                      const std::vector<Profile>& profiles) {
  RunVerdicts verdicts;
  // The window's pair goes in untested, ahead of the bindings: it is never refused, and a binding
  // that meets both it and another binding is reported against the window.
  std::vector<Usable> usable{{window, std::nullopt}};
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const RunOverrides& named = bindings[i].settings;
    const RunPair pair = BindingPair(window, bindings[i]);
    RunVerdict verdict;
    // Asks the binding's own values, not the pair's: the pair has both keys in any case, inherited
    // from the window.
    if (!named.checkKey || !named.punchKey) {
      verdict.fault = RunFault::Incomplete;
    } else if (!CycleInRange(pair.punchInterval)) {
      verdict.fault = RunFault::CycleOutOfRange;
    } else if (Presses(pair, pair.checkKey)) {
      // The binding presses its own check key, so it is named as its own other run.
      verdict = {RunFault::CheckKeyPressed, i};
    } else {
      for (const Usable& earlier : usable) {
        if (const RunFault fault = Meets(pair, earlier.pair); fault != RunFault::Usable) {
          verdict = {fault, earlier.binding};
          break;
        }
      }
    }
    // A refused binding is not added and so blocks no later one. If binding 0 is refused because
    // it presses the window's check key, binding 1 may still use binding 0's check key.
    if (verdict.fault == RunFault::Usable) usable.push_back({pair, i});
    // Added whatever the outcome, because callers find a verdict by the binding's place in the
    // list.
    verdicts.bindings.push_back(verdict);
  }
  for (const Profile& profile : profiles) {
    const RunPair pair = Overlaid(window, profile.settings);
    RunVerdict verdict;
    // Only a cycle the profile itself names is tested. A window cycle of 1 passes here when
    // inherited, whereas a binding that inherits it is out of range.
    if (profile.settings.punchInterval && !CycleInRange(*profile.settings.punchInterval)) {
      verdict.fault = RunFault::CycleOutOfRange;
    } else {
      // The window's own check key is the profile's too: pressing it is the window's choice.
      for (const Usable& binding : usable) {
        if (binding.binding && Presses(pair, binding.pair.checkKey)) {
          verdict = {RunFault::PressesCheckKey, binding.binding};
          break;
        }
      }
    }
    verdicts.profiles.push_back(verdict);
  }
  return verdicts;
}

// `index` must be a place in `bindings`. A missing key or a cycle out of range is not tested for
// this binding, so neither fault is returned for it.
RunVerdict JudgeBindingAsSet(const RunPair& window, const std::vector<Binding>& bindings,
                             std::size_t index) {
  std::vector<Binding> others = bindings;
  others.erase(others.begin() + static_cast<std::ptrdiff_t>(index));
  // The others are judged without this binding, so one that would be refused only because of it
  // still counts as running.
  const RunVerdicts othersVerdicts = JudgeRuns(window, others, {});
  std::vector<Usable> usable{{window, std::nullopt}};
  for (std::size_t j = 0; j < others.size(); ++j) {
    if (othersVerdicts.bindings[j].fault != RunFault::Usable) continue;
    // Undoes the shift left by the erase: with index 1 of three bindings, others[0] is binding 0
    // and others[1] is binding 2.
    usable.push_back({BindingPair(window, others[j]), j < index ? j : j + 1});
  }
  const RunPair pair = BindingPair(window, bindings[index]);
  if (Presses(pair, pair.checkKey)) return {RunFault::CheckKeyPressed, index};
  for (const Usable& other : usable) {
    if (const RunFault fault = Meets(pair, other.pair); fault != RunFault::Usable) {
      return {fault, other.binding};
    }
  }
  return {};
}

void RefuseWindowChange(const RunPair& before, const RunPair& after,
                        const std::vector<Binding>& bindings) {
  const RunVerdicts was = JudgeRuns(before, bindings, {});
  const RunVerdicts is = JudgeRuns(after, bindings, {});
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    // The window is met first in JudgeRuns, so a fault that names a binding is not one with the
    // window's pair and is passed over.
    if (was.bindings[i].fault != RunFault::Usable || is.bindings[i].otherBinding) continue;
    // Told from the window's side: what the binding's fault says of the window.
    const std::vector<std::string> names = BindingNames(bindings);
    switch (is.bindings[i].fault) {
      case RunFault::CheckKeyTaken:
        throw InterfaceError(Text::CheckKeyTakenBy, names[i]);
      // The sides swap: the binding's check key being pressed means that the window is the one
      // pressing it.
      case RunFault::CheckKeyPressed:
        throw InterfaceError(Text::PressesCheckKeyOf, names[i]);
      case RunFault::PressesCheckKey:
        throw InterfaceError(Text::CheckKeyPressedBy, names[i]);
      case RunFault::Usable:
      case RunFault::Incomplete:
      // A binding without a cycle of its own can get this from the window's new one; nothing is
      // raised for it.
      case RunFault::CycleOutOfRange:
        break;
    }
  }
}

std::vector<std::string> BindingNames(const std::vector<Binding>& bindings) {
  // Another binding's section name would call two bindings alike: set aside as a name taken.
  const auto anotherSection = [&](const std::string& name, std::size_t own) {
    for (std::size_t j = 0; j < bindings.size(); ++j) {
      if (j != own && BindingSection(j) == name) return true;
    }
    return false;
  };
  std::vector<std::string> names;
  for (std::size_t i = 0; i < bindings.size(); ++i) {
    const std::string& own = bindings[i].name;
    // `names` holds the names already given out, so of two equal names the first keeps it and the
    // second falls back to its section's. A binding may bear its own section's name, but not that
    // of another, earlier or later.
    const bool kept = !own.empty() && own.size() <= kMostBindingNameBytes &&
                      std::find(names.begin(), names.end(), own) == names.end() &&
                      !anotherSection(own, i);
    names.push_back(kept ? own : BindingSection(i));
  }
  return names;
}

std::string NameNote(const Binding& binding, const std::string& calledAs, Language language) {
  if (binding.name.empty() || binding.name == calledAs) return {};
  // `calledAs` is the binding's entry from BindingNames. Length is asked first, so a name both too
  // long and taken is noted as too long.
  return Say(
      binding.name.size() > kMostBindingNameBytes ? Text::NameTooLongNote : Text::NameTakenNote,
      language);
}

namespace {
std::string OtherName(const RunVerdict& verdict, const std::vector<std::string>& names,
                      Language language) {
  if (!verdict.otherBinding) return Say(Text::MainWindowName, language);
  // An index past the end of `names` gives an empty text instead of reading beyond the list.
  return *verdict.otherBinding < names.size() ? names[*verdict.otherBinding] : std::string();
}
}  // namespace

std::string FaultNote(const RunVerdict& verdict, const std::vector<std::string>& names,
                      Language language) {
  // Worked out for each fault, though only the three between runs use it; for an incomplete
  // binding it is the window's name, and is ignored.
  const std::string other = OtherName(verdict, names, language);
  switch (verdict.fault) {
    case RunFault::Usable:
      return {};
    case RunFault::Incomplete:
      return Say(Text::IncompleteBinding, language);
    case RunFault::CycleOutOfRange:
      return Say(Text::CycleOutOfRangeNote, language);
    case RunFault::CheckKeyTaken:
      return Say(Text::CheckKeyTakenNote, language, other);
    case RunFault::CheckKeyPressed:
      return Say(Text::CheckKeyPressedNote, language, other);
    case RunFault::PressesCheckKey:
      return Say(Text::PressesCheckKeyNote, language, other);
  }
  return {};
}

InterfaceError Refusal(const RunVerdict& verdict, const std::vector<std::string>& names) {
  const auto about = [&](Text text) {
    if (!verdict.otherBinding) return InterfaceError(text, Text::MainWindowName);
    // The language has no effect here: OtherName uses it only for the window, which the line above
    // has already handled.
    return InterfaceError(text, OtherName(verdict, names, Language::Japanese));
  };
  switch (verdict.fault) {
    case RunFault::CheckKeyTaken:
      return about(Text::CheckKeyTakenBy);
    case RunFault::CheckKeyPressed:
      return about(Text::CheckKeyPressedBy);
    case RunFault::PressesCheckKey:
      return about(Text::PressesCheckKeyOf);
    case RunFault::Usable:
    case RunFault::Incomplete:
    case RunFault::CycleOutOfRange:
      break;
  }
  // Faults that are not between two runs have no refusal text; Say gives an empty string for
  // Blank.
  return InterfaceError(Text::Blank);
}

RunPlan PlanRuns(const MainSettings& main, const Options& options,
                 const std::vector<Profile>& profiles, const std::vector<Binding>& bindings) {
  // Static, so that `used` can refer to an empty list without copying the bindings.
  static const std::vector<Binding> none;
  const std::vector<Binding>& used = options.bindings ? bindings : none;
  RunPlan plan;
  plan.window = WindowPair(main, options);
  plan.scanInterval = static_cast<std::uint32_t>(main.scanInterval);
  // Judged with `used`: with the bindings option off, no binding's check key can keep a profile
  // out.
  const RunVerdicts verdicts = JudgeRuns(plan.window, used, profiles);
  // Named from the whole list, refused bindings included, so that a refusal does not change what
  // the others are called.
  const std::vector<std::string> names = BindingNames(used);
  for (std::size_t i = 0; i < used.size(); ++i) {
    if (verdicts.bindings[i].fault != RunFault::Usable) continue;
    plan.bindings.push_back({names[i], BindingPair(plan.window, used[i])});
  }
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    if (verdicts.profiles[i].fault == RunFault::Usable) plan.profiles.push_back(profiles[i]);
  }
  return plan;
}
