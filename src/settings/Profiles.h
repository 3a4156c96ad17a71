#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/ConfIni.h"
#include "settings/RunOverrides.h"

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
