#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/ConfIni.h"
#include "settings/RunOverrides.h"

// A rapid-fire pair beside the window's: its own check key, punch key and rhythm. What it
// does not name it takes from [Main] and [Options]; without its check key or its punch key it
// is incomplete and never runs.
struct Binding {
  std::string name;
  RunOverrides settings;
  bool operator==(const Binding&) const = default;
};

// The most bindings there are beside the window's pair.
inline constexpr std::size_t kMostBindings = 16;

// The longest name a binding may have, in bytes: every request that names it fits in one
// message with its longest verb.
inline constexpr std::size_t kMostBindingNameBytes = 240;

// The binding's section: [Binding1] for the first.
std::string BindingSection(std::size_t index);

// [Binding1], [Binding2], ... up to the first number missing (a section that names no key),
// at most kMostBindings.
std::vector<Binding> ReadBindings(ConfIni& ini);

// Writes every binding, each section whole, numbered from 1 without gaps, and removes the
// sections after the last that would read, so that the list reads back as written. Raises
// IniWriteError when a write is refused.
void WriteBindings(ConfIni& ini, const std::vector<Binding>& bindings);
