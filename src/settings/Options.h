#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <variant>
#include <vector>

#include "settings/ConfIni.h"
#include "settings/RunOverrides.h"
#include "text/Catalogue.h"

// The choices beyond the classic window, kept in their own section of the settings file. All
// off by default: off, the program behaves and stores exactly as without them.
struct Options {
  bool scanCodes = false;       // key events carry the key's scan code and extended flag
  bool hold = false;            // a run lasts only while the check key is held
  bool topMost = false;         // the window stays above other windows
  bool lockWindow = false;      // a run punches only into the window in front when it started
  bool mouseButtons = false;    // the key lists offer the mouse buttons too
  bool instantCheck = false;    // the check key is seen from key events, not polled
  bool profiles = false;        // a run takes the settings of the profile of the window in front
  bool english = false;         // the interface speaks English instead of Japanese
  bool tray = false;            // an icon in the notification area shows the state
  bool quiet = false;           // no beep at a run's start or stop
  bool bindings = false;        // the bindings beside the window's pair run too
  std::uint32_t pressTime = 0;  // ms a press lasts; 0: half the punch interval
  std::uint32_t count = 0;      // presses after which a run stops by itself; 0: no end
  std::uint32_t jitter = 0;     // % by which presses stray from the grid and vary in length
  bool operator==(const Options&) const = default;
};

// What the system settles for some options, whatever their setting.
struct SystemFacts {
  // Every key event is a physical key's already: scan codes always go with it.
  bool physicalKeys = false;
  // The system cannot tell of its key events: the check key is polled.
  bool noKeyEvents = false;
  // The system cannot tell which window is in front (a Wayland desktop that keeps its list of
  // windows to itself): nothing follows it.
  bool noFrontWindow = false;
};

// Where the system settles an option: while the fact holds, the switch has this value.
struct SettledBy {
  bool SystemFacts::*fact = nullptr;
  bool value = false;
};

// One enumerator per option, the switches in menu order, then the numbers in dialog order;
// End counts them.
enum class Option {
  ScanCodes,
  Hold,
  TopMost,
  LockWindow,
  MouseButtons,
  InstantCheck,
  Profiles,
  English,
  Tray,
  Quiet,
  Bindings,
  PressTime,
  Count,
  Jitter,
  End
};

// Everything the program knows of one option; the menu, the details dialog, the reading, the
// writing and the rules for when it may change all read it from here.
struct OptionRow {
  Option option;
  const char* key;  // its key in the settings file's own section
  // What the user sees: a switch's item in the options menu, a number's label beside its field
  // in the details dialog.
  Text text;
  // A switch reads as on exactly when its value is 1; a number reads with the integer reading
  // rule, as 0 where it does not read or is below 0.
  std::variant<bool Options::*, std::uint32_t Options::*> member;
  bool changesDuringRun;  // false for what shapes a run: fixed from its start to its end
  // A number's note after its field (what 0 means); none for a switch.
  Text note = Text::Blank;
  // Where the system settles it (a switch); no fact where it never does.
  SettledBy settled = {};
  // A number's highest value: more reads as this and is refused in the dialog; 0 for none.
  std::uint32_t limit = 0;
  // The refusal of a value above the limit.
  Text aboveLimit = Text::Blank;
  // What a profile or a binding names of it instead, read by this row's rule.
  OverrideOf override = {};
};

// The most a press may stray, in % of its half cycle and of its length.
inline constexpr std::uint32_t kJitterLimit = 50;

inline constexpr OptionRow OptionTable[] = {
    {Option::ScanCodes,
     "ScanCodes",
     Text::ScanCodesOption,
     &Options::scanCodes,
     false,
     Text::Blank,
     {&SystemFacts::physicalKeys, true},
     0,
     Text::Blank,
     {&RunOverrides::scanCodes}},
    {Option::Hold,
     "Hold",
     Text::HoldOption,
     &Options::hold,
     false,
     Text::Blank,
     {},
     0,
     Text::Blank,
     {&RunOverrides::hold, OverridesOf::Binding}},
    {Option::TopMost, "TopMost", Text::TopMostOption, &Options::topMost, true},
    {Option::LockWindow,
     "LockWindow",
     Text::LockWindowOption,
     &Options::lockWindow,
     false,
     Text::Blank,
     {&SystemFacts::noFrontWindow, false}},
    {Option::MouseButtons, "MouseButtons", Text::MouseButtonsOption, &Options::mouseButtons, false},
    {Option::InstantCheck,
     "InstantCheck",
     Text::InstantCheckOption,
     &Options::instantCheck,
     false,
     Text::Blank,
     {&SystemFacts::noKeyEvents, false}},
    {Option::Profiles,
     "Profiles",
     Text::ProfilesOption,
     &Options::profiles,
     false,
     Text::Blank,
     {&SystemFacts::noFrontWindow, false}},
    {Option::English, "English", Text::EnglishOption, &Options::english, false},
    {Option::Tray, "Tray", Text::TrayOption, &Options::tray, true},
    {Option::Quiet, "Quiet", Text::QuietOption, &Options::quiet, true},
    {Option::Bindings, "Bindings", Text::BindingsOption, &Options::bindings, false},
    {Option::PressTime,
     "PressTime",
     Text::PressTimeLabel,
     &Options::pressTime,
     false,
     Text::PressTimeNote,
     {},
     0,
     Text::Blank,
     {&RunOverrides::pressTime}},
    {Option::Count,
     "Count",
     Text::CountLabel,
     &Options::count,
     false,
     Text::CountNote,
     {},
     0,
     Text::Blank,
     {&RunOverrides::count}},
    {Option::Jitter,
     "Jitter",
     Text::JitterLabel,
     &Options::jitter,
     false,
     Text::JitterNote,
     {},
     kJitterLimit,
     Text::JitterAboveLimit,
     {&RunOverrides::jitter}},
};

namespace options_detail {
constexpr bool TableCoversEveryOption() {
  if (std::size(OptionTable) != static_cast<std::size_t>(Option::End)) return false;
  for (std::size_t i = 0; i < std::size(OptionTable); ++i) {
    const OptionRow& row = OptionTable[i];
    if (row.option != static_cast<Option>(i)) return false;
    const bool number = std::holds_alternative<std::uint32_t Options::*>(row.member);
    // A number has its note and is never settled; a switch has neither, nor a limit.
    if (number != (row.note != Text::Blank) || (number && row.settled.fact)) return false;
    if (!number && row.limit != 0) return false;
    if ((row.limit != 0) != (row.aboveLimit != Text::Blank)) return false;
    // An override holds the row's type: a switch's or a number's.
    const std::size_t named = row.override.member.index();
    if (named != 0 && named != (number ? 3 : 2)) return false;
    // The switches come first: the menu is the table's head, the dialog its tail.
    if (i > 0 &&
        number < std::holds_alternative<std::uint32_t Options::*>(OptionTable[i - 1].member)) {
      return false;
    }
  }
  return true;
}
}  // namespace options_detail
static_assert(options_detail::TableCoversEveryOption(),
              "OptionTable needs one row per Option, in the enum's order, the switches first; "
              "a number has a note and no settling fact; a limit has its refusal");

constexpr const OptionRow& RowOf(Option option) {
  return OptionTable[static_cast<std::size_t>(option)];
}

// The value of a switch, to read or to flip.
bool& SwitchOf(Options& options, Option option);
bool SwitchOf(const Options& options, Option option);
bool IsSwitch(Option option);

// The value of a number.
std::uint32_t& NumberOf(Options& options, Option option);
std::uint32_t NumberOf(const Options& options, Option option);
// The number options, in the details dialog's order.
std::vector<Option> NumberOptions();

// Whether the system settles the option now, whatever its setting.
bool IsSettled(Option option, const SystemFacts& facts);
// Whether the option may change now: never where the system settles it; what shapes a run
// waits until no run is on.
bool CanChange(Option option, bool running, const SystemFacts& facts);
// The options as they act: as set, but for what the system settles.
Options EffectiveOptions(const Options& options, const SystemFacts& facts);

// The language the interface speaks with these options.
inline Language LanguageOf(const Options& options) {
  return options.english ? Language::English : Language::Japanese;
}

// A number as its row takes it: above the row's limit, the limit.
std::uint32_t WithinLimit(Option option, std::uint32_t value);
// Whether a number may be set so: not above the row's limit.
bool IsWithinLimit(Option option, std::uint32_t value);

// An option's value from its text in the file by its row's rule, into `options`: a switch on
// exactly at 1, a number below 0 as 0 and above its limit as the limit. False, and nothing
// changed, where the text is no integer.
bool ReadOptionValue(const OptionRow& row, std::string_view text, Options& options);
// Each option read with its row's rule; a missing file or key reads as off.
Options ReadOptions(ConfIni& ini);
// Stores one option's value; raises IniWriteError when the write is refused.
void WriteOption(ConfIni& ini, const Options& options, Option option);
