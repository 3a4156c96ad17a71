/*
 * Turns argument lists into decisions the program can act on. One reader walks the arguments once,
 * fills a single request and refuses at the first problem; what depends on the combination is
 * checked after the walk, so the order of options does not matter. A request for a running program
 * is also passed through the channel's own writer and reader before it is accepted. A separate
 * reader recognises the guard role, and two helpers give the user's settings path and the usage
 * text.
 */
#include "control/CommandLine.h"

#include <limits>

#include "guard/KeyGuard.h"
#include "settings/Bindings.h"
#include "text/Concat.h"

namespace {

// Decimal digits only, above 0, within 64 bits.
std::optional<std::uint64_t> HandleValue(const std::string& text) {
  if (text.empty()) return std::nullopt;
  constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned arithmetic would wrap silently. With value
    // 1844674407370955161, digit 5 passes and gives exactly the 64-bit maximum, while digit 6
    // lowers the bound to 1844674407370955160 and is refused.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // Tested on the number, not the text, so "000" is refused like "0" while "007" reads as 7.
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  using Action = CommandLineRequest::Action;
  // Builds a new request, so nothing gathered so far goes out with a refusal.
  const auto refuse = [](std::string message) {
    return CommandLineRequest{Action::Refuse, std::move(message)};
  };
  CommandLineRequest request{Action::OpenWindow, {}};
  // What the arguments ask beside the settings and the input: one thing at most.
  std::optional<Action> asked;
  // False for any second action, even the same one again: "--toggle --toggle" is refused.
  const auto ask = [&](Action action) {
    if (asked) return false;
    asked = action;
    return true;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (const auto verb = RemoteVerbOf(argument)) {
      if (!ask(Action::Remote)) return refuse("give one option at most");
      request.ask = RemoteAsk{*verb, {}};
      // The binding's name, if one follows; "--" first lets it look like an option.
      if (i + 1 < arguments.size() && arguments[i + 1] == "--") {
        // The first step moves onto "--", the second onto the name: in {"--toggle", "--", "-x"} i
        // goes from 0 to 1 to 2 and the binding is "-x". With nothing after "--", i + 1 equals the
        // size and the request is refused.
        if (++i + 1 >= arguments.size()) return refuse("'--' names no binding");
        request.ask.binding = arguments[++i];
      } else if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("-")) {
        request.ask.binding = arguments[++i];
      }
    } else if (argument == "--user-config" && !request.userSettings) {
      request.userSettings = true;
    } else if (argument == "--input" && request.input.empty()) {
      // An empty value is refused because an empty input means that the option was not given,
      // which the test for a repeat relies on.
      if (i + 1 >= arguments.size() || arguments[i + 1].empty()) {
        return refuse("--input names no input backend");
      }
      request.input = arguments[++i];
    } else if (argument == "--help" || argument == "-h") {
      if (!ask(Action::ShowHelp)) return refuse("give one option at most");
    } else if (argument == "--version" || argument == "-V") {
      if (!ask(Action::ShowVersion)) return refuse("give one option at most");
    } else if (argument == "--list-inputs") {
      if (!ask(Action::ListInputs)) return refuse("give one option at most");
    } else if (argument == "--user-config" || argument == "--input") {
      // Reached only by a repeat: the first occurrence is taken by the branches above, whose
      // conditions fail once the value is set.
      return refuse("give one option at most");
    } else {
      return refuse(Concat({"unknown argument '", argument, "'"}));
    }
  }
  if (asked) request.action = *asked;
  const bool window = request.action == Action::OpenWindow || request.action == Action::Remote;
  // Waits for the end of the loop so that "--user-config --help" and "--help --user-config" are
  // refused alike.
  if (!window && (request.userSettings || !request.input.empty())) {
    return refuse("give one option at most");
  }
  if (request.action == Action::Remote) {
    if (request.ask.binding.size() > kMostBindingNameBytes) {
      return refuse(Concat(
          {"a binding's name holds at most ", std::to_string(kMostBindingNameBytes), " bytes"}));
    }
    // Writes the request and reads it back as the receiver would, so a name that cannot travel is
    // refused here: "a\nb" would give "toggle a\nb\n", which the reader rejects for its inner line
    // break.
    if (!ReadRemoteRequest(RemoteRequest(request.ask))) {
      return refuse(Concat({"no binding can be named '", request.ask.binding, "'"}));
    }
  }
  return request;
}

std::optional<std::string> UserSettingsFile(std::string_view xdgConfigHome, std::string_view home) {
  constexpr std::string_view kFile = "/keyhammer/conf.ini";
  // An empty value fails this test as a relative one does, so unset and unusable values both fall
  // through to the home folder.
  if (xdgConfigHome.starts_with('/')) return Concat({xdgConfigHome, kFile});
  if (home.empty()) return std::nullopt;
  return Concat({home, "/.config", kFile});
}

// The exit statuses at the end repeat kUsageExitCode, kNoInstanceExitCode and the values OutcomeOf
// returns; a change to one needs the other.
std::string UsageText() {
  return "Usage: keyhammer [--user-config] [--input NAME]\n"
         "       keyhammer [--user-config] --toggle | --start | --stop | --status [[--] NAME]\n"
         "       keyhammer --help | --version | --list-inputs\n"
         "\n"
         "Keyhammer presses a key over and over while its check key has switched it on.\n"
         "Without an option it opens its window; settings are kept in ./conf.ini.\n"
         "\n"
         "  -h, --help       show this text and exit\n"
         "  -V, --version    show the version and exit\n"
         "      --user-config\n"
         "                   open the window with the settings kept in\n"
         "                   $XDG_CONFIG_HOME/keyhammer/conf.ini (~/.config/keyhammer/conf.ini\n"
         "                   where XDG_CONFIG_HOME is unset), as the applications menu starts\n"
         "                   it; the folder is made at the first write\n"
         "      --input NAME send the keys through this input backend: x11, wlroots, kde,\n"
         "                   libei or uinput; without it, the first of them that this desktop\n"
         "                   offers\n"
         "      --list-inputs\n"
         "                   print each input backend, whether it can serve here and why, and\n"
         "                   which one a start would take\n"
         "      --toggle     switch the run of the Keyhammer that runs with the same settings\n"
         "                   (./conf.ini, or the user's with --user-config), as its check key\n"
         "                   does\n"
         "      --start, --stop\n"
         "                   switch it on, or off; one already so stays as it is\n"
         "      --status     print its state: running, paused or waiting\n"
         "      NAME         after one of these: act on the binding of that name instead of\n"
         "                   the window's keys (after \"--\" where it starts with \"-\")\n"
         "\n"
         "Exit status: 0 done; 1 no answer, or the program was busy; 2 a wrong argument or no\n"
         "such binding; 3 no Keyhammer runs with those settings.\n";
}

// The count is tested first, which keeps the index reads in range. A bad handle does not cancel
// the role but leaves its field empty: the flag with "12" and "x" gives program 12 and no section,
// so the caller can tell a malformed guard start from an ordinary one.
std::optional<GuardRole> ReadGuardRole(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 || arguments[0] != kGuardRoleFlag) return std::nullopt;
  return GuardRole{HandleValue(arguments[1]), HandleValue(arguments[2])};
}
