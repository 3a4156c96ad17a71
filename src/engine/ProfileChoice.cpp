/*
 * Scores each profile by how many of its patterns are set and all match the window, then keeps the
 * index of the best score.
 */
#include "engine/ProfileChoice.h"

#include <algorithm>

#include "text/Wildcard.h"

namespace {

// How many match keys the profile has, all matching; nothing where one does not match.
std::optional<int> MatchedKeys(const Profile& profile, const WindowIdentity& window) {
  int matched = 0;
  const auto check = [&](const std::string& pattern, const std::vector<std::string>& names) {
    // An empty pattern passes without being counted.
    if (pattern.empty()) return true;
    ++matched;
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return MatchesWildcard(pattern, name); });
  };
  if (!check(profile.exe, {window.program}) || !check(profile.windowClass, window.classes) ||
      !check(profile.title, {window.title})) {
    return std::nullopt;
  }
  // With all three patterns empty every check passes, so a zero count means nothing was tested.
  if (matched == 0) return std::nullopt;
  return matched;
}

}  // namespace

std::optional<std::size_t> ChooseProfile(const std::vector<Profile>& profiles,
                                         const WindowIdentity& window) {
  std::optional<std::size_t> chosen;
  int mostKeys = 0;
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const auto keys = MatchedKeys(profiles[i], window);
    // Strictly greater, so the earlier profile keeps a tie: counts of 1, 2 and 2 choose index 1.
    if (keys && *keys > mostKeys) {
      chosen = i;
      mostKeys = *keys;
    }
  }
  return chosen;
}
