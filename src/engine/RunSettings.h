#pragma once

#include <cstdint>
#include <string>

#include "keys/ModifierSet.h"
#include "settings/Options.h"
#include "settings/Profiles.h"
#include "settings/RunPair.h"

// Everything a run uses, taken when it starts and kept to its end: its pair (the punch key, the
// modifiers held with it, the options in force), and what follows from it once.
struct RunSettings {
  RunPair pair;
  std::uint32_t tickInterval = 0;  // ms: half the punch interval, one tick per half
  // Resolved once: with the buttons on, a punch key that is a mouse button is clicked.
  bool punchIsButton = false;
  // The name of the per-program profile these come from; empty for the pair's own.
  std::string profile;
};

// The record of a run of this pair.
RunSettings MakeRunSettings(const RunPair& pair);
// The record of a run of this pair in the profile's program: what the profile names laid over
// the pair.
RunSettings WithProfile(const RunPair& pair, const Profile& profile);
