#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/RemoteControl.h"

// What the Linux program's arguments ask for. --help, --version and --list-inputs answer
// without opening the window; --user-config opens it with the settings in the user's
// configuration folder, as the applications menu starts the program, and --input NAME with
// that input backend. --toggle, --start, --stop and --status ask the program that runs with the
// same settings (with --user-config, the user's), of the window's run or, with a name after
// them, of the binding of that name; "--" before the name lets it start with "-".
struct CommandLineRequest {
  enum class Action { OpenWindow, ShowHelp, ShowVersion, Remote, ListInputs, Refuse } action;
  std::string message;        // for Refuse: what was wrong
  bool userSettings = false;  // for OpenWindow and Remote: the settings in UserSettingsFile
  RemoteAsk ask = {};         // for Remote
  std::string input = {};     // --input NAME: the input backend asked for; empty for the choice
};

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments);

// Where --user-config keeps the settings: $XDG_CONFIG_HOME/keyhammer/conf.ini where that is an
// absolute path (the XDG rule: any other value counts as unset), else
// $HOME/.config/keyhammer/conf.ini; nothing where the home folder is not known either.
std::optional<std::string> UserSettingsFile(std::string_view xdgConfigHome, std::string_view home);

// The usage text, ending in a newline.
std::string UsageText();

// Exit status of a refused command line.
inline constexpr int kUsageExitCode = 2;

// The Windows program started in its guard role: the flag, then the program's process handle
// and the record's section handle, both inherited, in decimal.
struct GuardRole {
  // Nothing where an argument is not a handle value (a number above 0).
  std::optional<std::uint64_t> program;
  std::optional<std::uint64_t> section;
  bool operator==(const GuardRole&) const = default;
};

// The role, where the arguments (without the program's name) ask for it; otherwise the program
// is the program.
std::optional<GuardRole> ReadGuardRole(const std::vector<std::string>& arguments);
