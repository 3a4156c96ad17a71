#include "settings/RunOverrides.h"

#include <string_view>

#include "settings/MainSettings.h"
#include "settings/Options.h"

namespace {

// Whether a section of this kind may name the row's value.
bool Names(const OverrideOf& override, OverridesOf kind) {
  return !std::holds_alternative<std::monostate>(override.member) &&
         (override.onlyIn == OverridesOf::Profile || kind == override.onlyIn);
}

// Calls `act` with the override's member and the record's, where the row names one.
template <typename Overrides, typename Record, typename Member, typename Act>
void WithMembers(Overrides& overrides, const OverrideOf& override, Record& record,
                 const Member& member, Act act) {
  std::visit(
      [&](auto named) {
        if constexpr (!std::is_same_v<decltype(named), std::monostate>) {
          std::visit(
              [&](auto held) {
                using Value = typename std::remove_cvref_t<decltype(overrides.*named)>::value_type;
                if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record.*held)>, Value>) {
                  act(overrides.*named, record.*held);
                }
              },
              member);
        }
      },
      override.member);
}

// The override's value as written; nothing where the overrides do not name it.
std::optional<std::string> Written(const RunOverrides& overrides, const OverrideOf& override) {
  return std::visit(
      [&](auto named) -> std::optional<std::string> {
        if constexpr (std::is_same_v<decltype(named), std::monostate>) {
          return std::nullopt;
        } else {
          const auto& value = overrides.*named;
          if (!value) return std::nullopt;
          return std::to_string(static_cast<std::int64_t>(*value));
        }
      },
      override.member);
}

// A value read, named; a value named, laid over.
constexpr auto Take = [](auto& named, const auto& value) { named = value; };
constexpr auto Lay = [](const auto& named, auto& value) {
  if (named) value = *named;
};

// Reads a row's key of the section into the overrides, by the row's own rule; true where the
// section names it (a text that does not read names it too).
template <typename Record, typename Row>
bool ReadRow(ConfIni& ini, const std::string& section, OverridesOf kind, const Row& row,
             const char* key, bool (*readValue)(const Row&, std::string_view, Record&),
             RunOverrides& overrides) {
  if (!Names(row.override, kind)) return false;
  const std::string text = ini.ReadString(section, key);
  if (text.empty()) return false;
  Record read;
  if (readValue(row, text, read)) WithMembers(overrides, row.override, read, row.member, Take);
  return true;
}

}  // namespace

bool ReadOverrides(ConfIni& ini, const std::string& section, OverridesOf kind,
                   RunOverrides& overrides) {
  bool named = false;
  for (const MainRow& row : MainTable) {
    named |= ReadRow(ini, section, kind, row, row.name, ReadMainValue, overrides);
  }
  for (const OptionRow& row : OptionTable) {
    named |= ReadRow(ini, section, kind, row, row.key, ReadOptionValue, overrides);
  }
  return named;
}

void AddOverrides(ProfileFile::SectionKeys& keys, const RunOverrides& overrides) {
  for (const MainRow& row : MainTable) {
    if (const auto text = Written(overrides, row.override)) keys.emplace_back(row.name, *text);
  }
  for (const OptionRow& row : OptionTable) {
    if (const auto text = Written(overrides, row.override)) keys.emplace_back(row.key, *text);
  }
}

void LayOverrides(const RunOverrides& overrides, MainSettings& main, Options& options) {
  for (const MainRow& row : MainTable) WithMembers(overrides, row.override, main, row.member, Lay);
  for (const OptionRow& row : OptionTable) {
    WithMembers(overrides, row.override, options, row.member, Lay);
  }
}
