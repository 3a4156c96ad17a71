#include "engine/ProfileChoice.h"

#include <algorithm>

#include "settings/IntegerText.h"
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
  const auto read = [&](const char* key, std::int32_t mainValue) {
    const auto found = profile.settings.find(key);
    return found == profile.settings.end() ? mainValue : IniIntegerValue(found->second, mainValue);
  };
  const auto flag = [&](const char* key, bool mainValue) {
    return read(key, mainValue ? 1 : 0) == 1;
  };
  const auto number = [&](const char* key, std::uint32_t mainValue) {
    const std::int32_t value = read(key, static_cast<std::int32_t>(mainValue));
    return value > 0 ? static_cast<std::uint32_t>(value) : 0u;
  };
  Options options = main.options;
  options.pressTime = number("PressTime", options.pressTime);
  options.count = number("Count", options.count);
  options.scanCodes = flag("ScanCodes", options.scanCodes);
  const ModifierSet modifiers{flag("PShift", main.modifiers.shift),
                              flag("PCtrl", main.modifiers.ctrl), flag("PAlt", main.modifiers.alt)};
  const auto interval =
      static_cast<std::uint32_t>(read("PnchT", static_cast<std::int32_t>(main.tickInterval * 2)));
  RunSettings settings =
      MakeRunSettings(read("PncCode", main.punchKey), modifiers, interval >> 1, options);
  settings.profile = profile.name;
  return settings;
}
