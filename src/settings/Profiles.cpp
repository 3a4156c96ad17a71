#include "settings/Profiles.h"

#include "settings/IniDocument.h"

namespace {

struct MatchKey {
  const char* key;
  std::string Profile::*member;
};
constexpr MatchKey kTexts[] = {{"Name", &Profile::name},
                               {"Exe", &Profile::exe},
                               {"Class", &Profile::windowClass},
                               {"Title", &Profile::title}};

}  // namespace

std::string ProfileSection(std::size_t index) {
  return "Profile" + std::to_string(index + 1);
}

std::vector<Profile> ReadProfiles(ConfIni& ini) {
  std::vector<Profile> profiles;
  for (;;) {
    const std::string section = ProfileSection(profiles.size());
    Profile profile;
    bool named = false;
    for (const auto& [key, member] : kTexts) {
      profile.*member = ini.ReadString(section, key);
      named = named || !(profile.*member).empty();
    }
    if (ReadOverrides(ini, section, OverridesOf::Profile, profile.settings)) named = true;
    if (!named) return profiles;
    profiles.push_back(std::move(profile));
  }
}

void WriteProfiles(ConfIni& ini, const std::vector<Profile>& profiles) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const Profile& profile = profiles[i];
    ProfileFile::SectionKeys keys;
    for (const auto& [key, member] : kTexts) keys.emplace_back(key, StoredValue(profile.*member));
    AddOverrides(keys, profile.settings);
    ini.WriteSection(ProfileSection(i), keys);
  }
  ini.WriteSection(ProfileSection(profiles.size()), std::nullopt);
}
