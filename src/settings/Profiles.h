#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "settings/ConfIni.h"

// What a run takes instead of the window's settings and the options, where named: each read
// as [Main] or [Options] reads it, and unnamed (the window's value) where it does not read. A
// profile's settings are these; so will a binding's be.
struct RunOverrides {
  std::optional<std::int32_t> punchKey = std::nullopt;       // PncCode
  std::optional<std::int32_t> punchInterval = std::nullopt;  // PnchT
  std::optional<bool> shift = std::nullopt;                  // PShift
  std::optional<bool> ctrl = std::nullopt;                   // PCtrl
  std::optional<bool> alt = std::nullopt;                    // PAlt
  std::optional<std::uint32_t> pressTime = std::nullopt;     // PressTime
  std::optional<std::uint32_t> count = std::nullopt;         // Count
  std::optional<std::uint32_t> jitter = std::nullopt;        // Jitter
  std::optional<bool> scanCodes = std::nullopt;              // ScanCodes
  bool operator==(const RunOverrides&) const = default;
};

// Settings for runs in the programs whose window matches: what its overrides name replaces
// [Main] and [Options] for those runs.
struct Profile {
  std::string name;
  // The match keys: patterns with `*` and `?`, matched without regard to case; an empty one
  // is not a match key.
  std::string exe;          // the program's file name
  std::string windowClass;  // the window's class
  std::string title;        // the window's title
  RunOverrides settings;
  bool operator==(const Profile&) const = default;
};

// The profile's section: [Profile1] for the first.
std::string ProfileSection(std::size_t index);

// [Profile1], [Profile2], ... up to the first number missing (a section that names no key).
std::vector<Profile> ReadProfiles(ConfIni& ini);

// Writes every profile, each section whole, numbered from 1 without gaps, and removes the
// section after the last, so that the list reads back as written. Raises IniWriteError when a
// write is refused.
void WriteProfiles(ConfIni& ini, const std::vector<Profile>& profiles);
