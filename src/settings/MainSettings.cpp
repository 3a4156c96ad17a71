/*
 * Moves the window's settings between the settings file and MainSettings by walking MainTable,
 * whose member pointers choose the field and its type. Reading starts from a default record, so a
 * value that does not parse leaves its field's default standing. Writing goes row by row and ends
 * at the first exception.
 */
#include "settings/MainSettings.h"

#include <algorithm>

#include "settings/IntegerText.h"

namespace {
constexpr const char* kSection = "Main";
}  // namespace

bool ReadMainValue(const MainRow& row, std::string_view text, MainSettings& settings) {
  const auto value = ParseInteger(text);
  if (!value) return false;
  if (const auto number = std::get_if<std::int32_t MainSettings::*>(&row.member)) {
    settings.** number = *value;
  } else {
    // Any other integer clears the flag: "2" reads as false.
    settings.*std::get<bool MainSettings::*>(row.member) = *value == 1;
  }
  return true;
}

MainSettings ReadMainSettings(ConfIni& ini) {
  MainSettings settings;
  for (const MainRow& row : MainTable)
    ReadMainValue(row, ini.ReadString(kSection, row.name), settings);
  return settings;
}

void WriteMainSettings(ConfIni& ini, MainSettings& settings, std::span<const MainKey> keys,
                       const std::function<void(MainKey, MainSettings&)>& take) {
  for (const MainRow& row : MainTable) {
    // Walking the table, not the keys, writes a repeated key just once.
    if (std::find(keys.begin(), keys.end(), row.key) == keys.end()) continue;
    if (take) take(row.key, settings);
    if (const auto number = std::get_if<std::int32_t MainSettings::*>(&row.member)) {
      ini.WriteInteger(kSection, row.name, settings.**number);
    } else {
      ini.WriteInteger(kSection, row.name,
                       settings.*std::get<bool MainSettings::*>(row.member) ? 1 : 0);
    }
  }
}

std::vector<MainKey> MainKeysWrittenAt(WrittenAt moment) {
  std::vector<MainKey> keys;
  for (const MainRow& row : MainTable) {
    if (row.written == moment) keys.push_back(row.key);
  }
  return keys;
}
