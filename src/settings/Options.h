#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <variant>

#include "settings/ConfIni.h"

// The choices beyond the classic window, kept in their own section of the settings file. All
// off by default: off, the program behaves and stores exactly as without them.
struct Options {
  bool scanCodes = false;       // key events carry the key's scan code and extended flag
  bool hold = false;            // a run lasts only while the check key is held
  bool topMost = false;         // the window stays above other windows
  bool lockWindow = false;      // a run punches only into the window in front when it started
  bool mouseButtons = false;    // the key lists offer the mouse buttons too
  bool instantCheck = false;    // the check key is seen from key events, not polled
  std::uint32_t pressTime = 0;  // ms a press lasts; 0: half the punch interval
  std::uint32_t count = 0;      // presses after which a run stops by itself; 0: no end
  bool operator==(const Options&) const = default;
};

// One enumerator per option, the switches in menu order; End counts them.
enum class Option {
  ScanCodes,
  Hold,
  TopMost,
  LockWindow,
  MouseButtons,
  InstantCheck,
  PressTime,
  Count,
  End
};

// Everything the program knows of one option; the menus, the reading, the writing and the rule
// for a running run all read it from here.
struct OptionRow {
  Option option;
  const char* key;  // its key in the settings file's own section
  // Its item in the options menu; none for a number, set in the details dialog.
  const char* menuText;
  // A switch reads as on exactly when its value is 1; a number reads with the integer reading
  // rule, as 0 where it does not read or is below 0.
  std::variant<bool Options::*, std::uint32_t Options::*> member;
  bool changesDuringRun;  // false for what shapes a run: fixed from its start to its end
};

inline constexpr OptionRow OptionTable[] = {
    {Option::ScanCodes, "ScanCodes", "スキャンコードも送る", &Options::scanCodes, false},
    {Option::Hold, "Hold", "押している間だけ連打", &Options::hold, false},
    {Option::TopMost, "TopMost", "常に手前に表示", &Options::topMost, true},
    {Option::LockWindow, "LockWindow", "開始時のウィンドウだけに連打", &Options::lockWindow, false},
    {Option::MouseButtons, "MouseButtons", "マウスボタンも使う", &Options::mouseButtons, false},
    {Option::InstantCheck, "InstantCheck", "検出キーを即時に検出", &Options::instantCheck, false},
    {Option::PressTime, "PressTime", nullptr, &Options::pressTime, false},
    {Option::Count, "Count", nullptr, &Options::count, false},
};

namespace options_detail {
constexpr bool TableCoversEveryOption() {
  if (std::size(OptionTable) != static_cast<std::size_t>(Option::End)) return false;
  for (std::size_t i = 0; i < std::size(OptionTable); ++i) {
    if (OptionTable[i].option != static_cast<Option>(i)) return false;
  }
  return true;
}
}  // namespace options_detail
static_assert(options_detail::TableCoversEveryOption(),
              "OptionTable needs one row per Option, in the enum's order");

const OptionRow& RowOf(Option option);

// The value of a switch, to read or to flip.
bool& SwitchOf(Options& options, Option option);
bool SwitchOf(const Options& options, Option option);
bool IsSwitch(Option option);

// Whether the option may change now: what shapes a run waits until no run is on.
bool CanChange(Option option, bool running);

// Each option read with its row's rule; a missing file or key reads as off.
Options ReadOptions(ConfIni& ini);
// Stores one option's value; raises IniWriteError when the write is refused.
void WriteOption(ConfIni& ini, const Options& options, Option option);
