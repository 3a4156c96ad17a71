#pragma once

#include "settings/ConfIni.h"

// The choices beyond the classic window, kept in their own section of the settings file. All
// off by default: off, the program behaves and stores exactly as without them.
struct Options {
  bool scanCodes = false;   // key events carry the key's scan code and extended flag
  bool hold = false;        // a run lasts only while the check key is held
  bool topMost = false;     // the window stays above other windows
  bool lockWindow = false;  // a run punches only into the window in front when it started
  bool operator==(const Options&) const = default;
};

enum class Option { ScanCodes, Hold, TopMost, LockWindow };

inline constexpr Option AllOptions[] = {Option::ScanCodes, Option::Hold, Option::TopMost,
                                        Option::LockWindow};

bool& OptionFlag(Options& options, Option option);
bool OptionFlag(const Options& options, Option option);

// Each value with the integer reading rule: 1 is on, anything else is off.
Options ReadOptions(ConfIni& ini);
// Stores one option as 1 or 0; raises IniWriteError when the write is refused.
void WriteOption(ConfIni& ini, Option option, bool on);
