#include "settings/RunOverrides.h"

#include <algorithm>
#include <type_traits>
#include <variant>

#include "settings/IntegerText.h"
#include "settings/Options.h"

namespace {

// The keys a section may name, in the order they are written; the member's type says the
// reading rule.
struct SettingKey {
  const char* key;
  std::variant<std::optional<std::int32_t> RunOverrides::*, std::optional<bool> RunOverrides::*,
               std::optional<std::uint32_t> RunOverrides::*>
      member;
  // A number's highest value, as [Options] holds it; 0 for none.
  std::uint32_t limit = 0;
  bool bindingOnly = false;
};
constexpr SettingKey kSettings[] = {{"ChkCode", &RunOverrides::checkKey, 0, true},
                                    {"PncCode", &RunOverrides::punchKey},
                                    {"PnchT", &RunOverrides::punchInterval},
                                    {"PShift", &RunOverrides::shift},
                                    {"PCtrl", &RunOverrides::ctrl},
                                    {"PAlt", &RunOverrides::alt},
                                    {"Hold", &RunOverrides::hold, 0, true},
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

// The member's value as written; nothing where the overrides do not name it.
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

bool ReadOverrides(ConfIni& ini, const std::string& section, OverridesOf kind,
                   RunOverrides& overrides) {
  bool named = false;
  for (const SettingKey& setting : kSettings) {
    if (setting.bindingOnly && kind != OverridesOf::Binding) continue;
    const std::string text = ini.ReadString(section, setting.key);
    if (text.empty()) continue;
    Read(overrides, setting, text);
    named = true;
  }
  return named;
}

void AddOverrides(ProfileFile::SectionKeys& keys, const RunOverrides& overrides) {
  for (const SettingKey& setting : kSettings) {
    if (const auto text = Written(overrides, setting)) keys.emplace_back(setting.key, *text);
  }
}
