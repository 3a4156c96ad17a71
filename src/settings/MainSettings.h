#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <span>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/ConfIni.h"
#include "settings/RunOverrides.h"

// A run's keys and cycle where nothing names them: every record of a run starts from these.
inline constexpr std::int32_t kDefaultCheckKey = 44;        // Print Screen
inline constexpr std::int32_t kDefaultPunchKey = 13;        // Enter
inline constexpr std::int32_t kDefaultPunchInterval = 800;  // ms of one press and release

// The digits an interval box holds: a cycle or a scan interval is at most this long.
inline constexpr int kIntervalDigits = 6;

// The window's own settings, the [Main] section of the settings file: the keys, the intervals,
// the modifiers and the window's place.
struct MainSettings {
  std::int32_t top = 0;
  std::int32_t left = 0;
  std::int32_t checkKey = kDefaultCheckKey;
  std::int32_t punchKey = kDefaultPunchKey;
  std::int32_t scanInterval = 80;  // ms between polls of the check key
  std::int32_t punchInterval = kDefaultPunchInterval;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const MainSettings&) const = default;
};

// One enumerator per key, in the order they are written.
enum class MainKey { Top, Left, ChkCode, PncCode, ScanT, PnchT, PShift, PCtrl, PAlt, End };

// When the program writes a key: the window's place as it closes, the rest as settings are
// applied.
enum class WrittenAt { Close, Apply };

// Everything the program knows of one key: reading, writing and the record all read it from
// here. An integer reads with the integer reading rule, as its default where it does not read;
// a flag reads as set exactly when its value is 1, and is written as 1 or 0.
struct MainRow {
  MainKey key;
  const char* name;
  std::variant<std::int32_t MainSettings::*, bool MainSettings::*> member;
  WrittenAt written;
  // What a profile or a binding names of it instead, read by this row's rule.
  OverrideOf override = {};
};

inline constexpr MainRow MainTable[] = {
    {MainKey::Top, "Top", &MainSettings::top, WrittenAt::Close},
    {MainKey::Left, "Left", &MainSettings::left, WrittenAt::Close},
    {MainKey::ChkCode,
     "ChkCode",
     &MainSettings::checkKey,
     WrittenAt::Apply,
     {&RunOverrides::checkKey, OverridesOf::Binding}},
    {MainKey::PncCode,
     "PncCode",
     &MainSettings::punchKey,
     WrittenAt::Apply,
     {&RunOverrides::punchKey}},
    {MainKey::ScanT, "ScanT", &MainSettings::scanInterval, WrittenAt::Apply},
    {MainKey::PnchT,
     "PnchT",
     &MainSettings::punchInterval,
     WrittenAt::Apply,
     {&RunOverrides::punchInterval}},
    {MainKey::PShift, "PShift", &MainSettings::shift, WrittenAt::Apply, {&RunOverrides::shift}},
    {MainKey::PCtrl, "PCtrl", &MainSettings::ctrl, WrittenAt::Apply, {&RunOverrides::ctrl}},
    {MainKey::PAlt, "PAlt", &MainSettings::alt, WrittenAt::Apply, {&RunOverrides::alt}},
};

namespace main_settings_detail {
constexpr bool TableCoversEveryKey() {
  if (std::size(MainTable) != static_cast<std::size_t>(MainKey::End)) return false;
  for (std::size_t i = 0; i < std::size(MainTable); ++i) {
    const MainRow& row = MainTable[i];
    if (row.key != static_cast<MainKey>(i)) return false;
    // An override holds the row's type: an integer's or a flag's.
    const std::size_t named = row.override.member.index();
    if (named != 0 && named != (std::holds_alternative<bool MainSettings::*>(row.member) ? 2 : 1)) {
      return false;
    }
  }
  return true;
}
}  // namespace main_settings_detail
static_assert(main_settings_detail::TableCoversEveryKey(),
              "MainTable needs one row per MainKey, in the enum's order; an override of the "
              "row's type");

// A key's value from its text in the file by its row's rule, into `settings`: an integer as it
// reads, a flag set exactly at 1. False, and nothing changed, where the text is no integer.
bool ReadMainValue(const MainRow& row, std::string_view text, MainSettings& settings);

// Every key read with its row's rule; a missing file or key reads as the record's default.
MainSettings ReadMainSettings(ConfIni& ini);

// Writes these keys of the record, in the table's order. Before each write, `take` may fill in
// the key's value and put it to use: a refused write (IniWriteError), or a value that cannot
// be taken, leaves the keys before it written and in use, and the rest as they were.
void WriteMainSettings(ConfIni& ini, MainSettings& settings, std::span<const MainKey> keys,
                       const std::function<void(MainKey, MainSettings&)>& take = {});
// The keys written at that moment.
std::vector<MainKey> MainKeysWrittenAt(WrittenAt moment);
