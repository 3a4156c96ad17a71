#include "engine/ProfileChoice.h"

#include <algorithm>

#include "text/Wildcard.h"

namespace {

// How many match keys the profile has, all matching; nothing where one does not match.
std::optional<int> MatchedKeys(const Profile& profile, const WindowIdentity& window) {
  int matched = 0;
  const auto check = [&](const std::string& pattern, const std::vector<std::string>& names) {
    if (pattern.empty()) return true;
    ++matched;
    return std::any_of(names.begin(), names.end(),
                       [&](const std::string& name) { return MatchesWildcard(pattern, name); });
  };
  if (!check(profile.exe, {window.program}) || !check(profile.windowClass, window.classes) ||
      !check(profile.title, {window.title})) {
    return std::nullopt;
  }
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
    if (keys && *keys > mostKeys) {
      chosen = i;
      mostKeys = *keys;
    }
  }
  return chosen;
}

RunSettings WithProfile(const RunSettings& main, const Profile& profile) {
  const RunOverrides& named = profile.settings;
  Options options = main.options;
  options.pressTime = named.pressTime.value_or(options.pressTime);
  options.count = named.count.value_or(options.count);
  options.jitter = named.jitter.value_or(options.jitter);
  options.scanCodes = named.scanCodes.value_or(options.scanCodes);
  const ModifierSet modifiers{named.shift.value_or(main.modifiers.shift),
                              named.ctrl.value_or(main.modifiers.ctrl),
                              named.alt.value_or(main.modifiers.alt)};
  const auto interval = static_cast<std::uint32_t>(
      named.punchInterval.value_or(static_cast<std::int32_t>(main.tickInterval * 2)));
  RunSettings settings =
      MakeRunSettings(named.punchKey.value_or(main.punchKey), modifiers, interval >> 1, options);
  settings.profile = profile.name;
  return settings;
}
