#include "control/CommandLine.h"

#include <limits>

#include "guard/KeyGuard.h"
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
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value == 0) return std::nullopt;
  return value;
}

CommandLineRequest ReadWindowCommandLine(const std::vector<std::string>& arguments) {
  using Action = CommandLineRequest::Action;
  if (arguments.empty()) return {Action::OpenWindow, {}};
  const auto actionOf = [](const std::string& argument) -> std::optional<CommandLineRequest> {
    if (argument == "--help" || argument == "-h") return CommandLineRequest{Action::ShowHelp, {}};
    if (argument == "--version" || argument == "-V") {
      return CommandLineRequest{Action::ShowVersion, {}};
    }
    if (argument == "--user-config") return CommandLineRequest{Action::OpenWindow, {}, true};
    // A request to the running program, here only beside another option.
    if (RemoteVerbOf(argument)) {
      return CommandLineRequest{Action::Refuse, "give one option at most"};
    }
    return std::nullopt;
  };
  for (const std::string& argument : arguments) {
    if (!actionOf(argument)) {
      return {Action::Refuse, Concat({"unknown argument '", argument, "'"})};
    }
  }
  if (arguments.size() > 1) return {Action::Refuse, "give one option at most"};
  return *actionOf(arguments.front());
}

}  // namespace

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  using Action = CommandLineRequest::Action;
  // A request to the running program, alone or with the settings it names; a binding's name
  // may follow the request.
  std::optional<RemoteAsk> ask;
  bool userSettings = false;
  bool onlyRemote = !arguments.empty();
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (const auto asked = RemoteVerbOf(argument); asked && !ask) {
      ask = RemoteAsk{*asked, {}};
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
        ask->binding = arguments[++i];
      }
    } else if (argument == "--user-config" && !userSettings) {
      userSettings = true;
    } else {
      onlyRemote = false;
    }
  }
  if (!onlyRemote || !ask) return ReadWindowCommandLine(arguments);
  if (!ReadRemoteRequest(RemoteRequest(*ask))) {
    return {Action::Refuse, Concat({"no binding can be named '", ask->binding, "'"})};
  }
  return {Action::Remote, {}, userSettings, *ask};
}

std::optional<std::string> UserSettingsFile(std::string_view xdgConfigHome, std::string_view home) {
  constexpr std::string_view kFile = "/keyhammer/conf.ini";
  if (xdgConfigHome.starts_with('/')) return Concat({xdgConfigHome, kFile});
  if (home.empty()) return std::nullopt;
  return Concat({home, "/.config", kFile});
}

std::string UsageText() {
  return "Usage: keyhammer [--help | --version | --user-config]\n"
         "       keyhammer [--user-config] --toggle | --start | --stop | --status [NAME]\n"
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
         "      --toggle     switch the run of the Keyhammer that runs with the same settings\n"
         "                   (./conf.ini, or the user's with --user-config), as its check key\n"
         "                   does\n"
         "      --start, --stop\n"
         "                   switch it on, or off; one already so stays as it is\n"
         "      --status     print its state: running, paused or waiting\n"
         "      NAME         after one of these: act on the binding of that name instead of\n"
         "                   the window's keys\n"
         "\n"
         "Exit status: 0 done; 2 a wrong argument or no such binding; 3 no Keyhammer runs with\n"
         "those settings.\n";
}

std::optional<GuardRole> ReadGuardRole(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 || arguments[0] != kGuardRoleFlag) return std::nullopt;
  return GuardRole{HandleValue(arguments[1]), HandleValue(arguments[2])};
}
