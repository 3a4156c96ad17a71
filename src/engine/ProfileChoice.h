#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "ports/WindowIdentities.h"
#include "settings/Profiles.h"

// The profile for a window: one matches when every match key it has matches (a profile with
// none never does); the one with the most match keys wins, a tie going to the lower number;
// none where none matches.
std::optional<std::size_t> ChooseProfile(const std::vector<Profile>& profiles,
                                         const WindowIdentity& window);
