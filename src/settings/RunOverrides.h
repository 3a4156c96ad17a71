#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "ports/ProfileFile.h"
#include "settings/ConfIni.h"

// What a run takes instead of the window's settings and the options, where named: each read
// as [Main] or [Options] reads it, and unnamed (the window's value) where it does not read. A
// profile's settings are these, and a binding's; only a binding names its check key and hold.
// Which keys these are, how each reads and what it lays over are the rows of the [Main] and
// [Options] tables that name a member here.
struct RunOverrides {
  std::optional<std::int32_t> checkKey = std::nullopt;       // ChkCode
  std::optional<std::int32_t> punchKey = std::nullopt;       // PncCode
  std::optional<std::int32_t> punchInterval = std::nullopt;  // PnchT
  std::optional<bool> shift = std::nullopt;                  // PShift
  std::optional<bool> ctrl = std::nullopt;                   // PCtrl
  std::optional<bool> alt = std::nullopt;                    // PAlt
  std::optional<bool> hold = std::nullopt;                   // Hold
  std::optional<std::uint32_t> pressTime = std::nullopt;     // PressTime
  std::optional<std::uint32_t> count = std::nullopt;         // Count
  std::optional<std::uint32_t> jitter = std::nullopt;        // Jitter
  std::optional<bool> scanCodes = std::nullopt;              // ScanCodes
  bool operator==(const RunOverrides&) const = default;
};

// Which section the overrides are read from: a profile's names no check key and no hold.
enum class OverridesOf { Profile, Binding };

// A row's member of the overrides: none where a run cannot name its own value; the member's
// type is the row's value's.
struct OverrideOf {
  std::variant<std::monostate, std::optional<std::int32_t> RunOverrides::*,
               std::optional<bool> RunOverrides::*, std::optional<std::uint32_t> RunOverrides::*>
      member = {};
  // Only a binding names it (a profile is chosen by the window in front, not by a check key).
  OverridesOf onlyIn = OverridesOf::Profile;
};

// Reads the keys the section may name into `overrides`; true where it names any of them.
bool ReadOverrides(ConfIni& ini, const std::string& section, OverridesOf kind,
                   RunOverrides& overrides);
// Adds a key for each value the overrides name, in the tables' order.
void AddOverrides(ProfileFile::SectionKeys& keys, const RunOverrides& overrides);

struct MainSettings;
struct Options;
// What the overrides name, laid over the records; the rest stays as it is.
void LayOverrides(const RunOverrides& overrides, MainSettings& main, Options& options);
