#pragma once

#include <optional>
#include <vector>

#include "engine/RunSettings.h"
#include "platform/WindowIdentities.h"
#include "settings/Profiles.h"

// The profile for a window: one matches when every match key it has matches (a profile with
// none never does); the one with the most match keys wins, a tie going to the lower number;
// none where none matches.
std::optional<std::size_t> ChooseProfile(const std::vector<Profile>& profiles,
                                         const WindowIdentity& window);

// What a run uses in the profile's program: what the profile names laid over `main` (the
// window's settings and the options in force).
RunSettings WithProfile(const RunSettings& main, const Profile& profile);
