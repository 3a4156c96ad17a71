#pragma once

#include <cstdint>

#include "keys/ModifierSet.h"
#include "settings/MainSettings.h"
#include "settings/Options.h"
#include "settings/RunOverrides.h"

// What one run is made of: a check key that switches it, a punch key pressed with its modifiers
// at a rhythm, and the options in force. The window's pair is [Main] with [Options]; a binding
// and a per-program profile lay their own values over them.
struct RunPair {
  std::int32_t checkKey = kDefaultCheckKey;
  std::int32_t punchKey = kDefaultPunchKey;
  std::int32_t punchInterval = kDefaultPunchInterval;  // ms of one press and release, as stored
  ModifierSet modifiers;
  Options options;
  bool operator==(const RunPair&) const = default;
};

// The window's pair, from the records as they stand.
RunPair WindowPair(const MainSettings& main, const Options& options);

// What the overrides name, laid over the pair; the rest stays the pair's.
RunPair Overlaid(const RunPair& pair, const RunOverrides& named);

// The punch timer's interval: half the punch interval, one tick per half. An odd interval loses
// its last millisecond; a stored value below 0 is taken as the unsigned number it encodes.
std::uint32_t HalfInterval(std::int32_t punchInterval);

// The punch interval as the window shows it: twice the half, so 801 shows as 800.
std::uint32_t ShownPunchInterval(std::int32_t punchInterval);
