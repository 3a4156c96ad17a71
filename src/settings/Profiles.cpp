#include "settings/Profiles.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "settings/IniDocument.h"
#include "settings/IntegerText.h"
#include "settings/Options.h"

namespace {

struct MatchKey {
  const char* key;
  std::string Profile::*member;
};
constexpr MatchKey kTexts[] = {{"Name", &Profile::name},
                               {"Exe", &Profile::exe},
                               {"Class", &Profile::windowClass},
                               {"Title", &Profile::title}};

// The settings a profile may name, in the order they are written; the member's type says the
// reading rule.
struct SettingKey {
  const char* key;
  std::variant<std::optional<std::int32_t> RunOverrides::*, std::optional<bool> RunOverrides::*,
               std::optional<std::uint32_t> RunOverrides::*>
      member;
  // A number's highest value, as [Options] holds it; 0 for none.
  std::uint32_t limit = 0;
};
constexpr SettingKey kSettings[] = {{"PncCode", &RunOverrides::punchKey},
                                    {"PnchT", &RunOverrides::punchInterval},
                                    {"PShift", &RunOverrides::shift},
                                    {"PCtrl", &RunOverrides::ctrl},
                                    {"PAlt", &RunOverrides::alt},
                                    {"PressTime", &RunOverrides::pressTime},
                                    {"Count", &RunOverrides::count},
                                    {"ScanCodes", &RunOverrides::scanCodes},
                                    {"Jitter", &RunOverrides::jitter, RowOf(Option::Jitter).limit}};

// Reads the text into the member as its rule says: [Main] reads an integer as is and a flag as
// set exactly at 1; [Options] reads a number below 0 as 0.
void Read(RunOverrides& overrides, const SettingKey& setting, const std::string& text) {
  const auto value = ParseInteger(text);
  if (!value) return;
  std::visit(
      [&](auto member) {
        using Value = typename std::remove_reference_t<decltype(overrides.*member)>::value_type;
        if constexpr (std::is_same_v<Value, bool>) {
          overrides.*member = *value == 1;
        } else if constexpr (std::is_same_v<Value, std::uint32_t>) {
          const auto number = static_cast<std::uint32_t>(std::max(*value, 0));
          overrides.*member = setting.limit ? std::min(number, setting.limit) : number;
        } else {
          overrides.*member = *value;
        }
      },
      setting.member);
}

// The member's value as written; nothing where the profile does not name it.
std::optional<std::string> Written(const RunOverrides& overrides, const SettingKey& setting) {
  return std::visit(
      [&](auto member) -> std::optional<std::string> {
        const auto& value = overrides.*member;
        if (!value) return std::nullopt;
        return std::to_string(static_cast<std::int64_t>(*value));
      },
      setting.member);
}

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
    for (const SettingKey& setting : kSettings) {
      const std::string text = ini.ReadString(section, setting.key);
      if (text.empty()) continue;
      Read(profile.settings, setting, text);
      named = true;
    }
    if (!named) return profiles;
    profiles.push_back(std::move(profile));
  }
}

void WriteProfiles(ConfIni& ini, const std::vector<Profile>& profiles) {
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    const Profile& profile = profiles[i];
    ProfileFile::SectionKeys keys;
    for (const auto& [key, member] : kTexts) keys.emplace_back(key, StoredValue(profile.*member));
    for (const SettingKey& setting : kSettings) {
      if (const auto text = Written(profile.settings, setting))
        keys.emplace_back(setting.key, *text);
    }
    ini.WriteSection(ProfileSection(i), keys);
  }
  ini.WriteSection(ProfileSection(profiles.size()), std::nullopt);
}
