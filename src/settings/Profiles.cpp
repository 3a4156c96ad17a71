/*
 * Turns the profile sections of the settings file into Profile records and back. One table ties
 * each text key to its member, so reading and writing use the same four keys, while the run
 * settings go through ReadOverrides and AddOverrides. ReadProfile decides whether a section counts
 * as a profile, both when the list is read and when it is written.
 */
#include "settings/Profiles.h"

#include <limits>

#include "settings/IniDocument.h"
#include "settings/NumberedSections.h"

namespace {

struct MatchKey {
  const char* key;
  std::string Profile::*member;
};
constexpr MatchKey kTexts[] = {{"Name", &Profile::name},
                               {"Exe", &Profile::exe},
                               {"Class", &Profile::windowClass},
                               {"Title", &Profile::title}};
const NumberedSections kProfileSections("Profile", std::numeric_limits<std::size_t>::max());

// The profile in the section; nothing where the section names no key.
std::optional<Profile> ReadProfile(ConfIni& ini, const std::string& section) {
  Profile profile;
  bool named = false;
  for (const auto& [key, member] : kTexts) {
    profile.*member = ini.ReadString(section, key);
    named = named || !(profile.*member).empty();
  }
  // The call stands first in its own `if`: behind `named ||` it would be skipped, and the
  // overrides lost, once a text had named the section.
  if (ReadOverrides(ini, section, OverridesOf::Profile, profile.settings)) named = true;
  if (!named) return std::nullopt;
  return profile;
}

}  // namespace

std::string ProfileSection(std::size_t index) {
  return kProfileSections.section(index);
}

std::vector<Profile> ReadProfiles(ConfIni& ini) {
  return kProfileSections.read<Profile>(
      [&](const std::string& section) { return ReadProfile(ini, section); });
}

void WriteProfiles(ConfIni& ini, const std::vector<Profile>& profiles) {
  std::vector<ProfileFile::SectionKeys> sections;
  for (const Profile& profile : profiles) {
    ProfileFile::SectionKeys keys;
    // The four texts are added even when empty; AddOverrides adds only the values that are set.
    for (const auto& [key, member] : kTexts) keys.emplace_back(key, StoredValue(profile.*member));
    AddOverrides(keys, profile.settings);
    sections.push_back(std::move(keys));
  }
  kProfileSections.write(ini, sections, [&](const std::string& section) {
    return ReadProfile(ini, section).has_value();
  });
}
