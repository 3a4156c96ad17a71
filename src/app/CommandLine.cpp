/*
 * Turns the program's arguments into a request, and separately reads the arguments that start the
 * key guard. ReadCommandLine works on the whole list and opens nothing itself; its caller acts on
 * the result. ReadGuardRole answers nothing unless the list is exactly the guard's flag and two
 * numbers.
 */
#include "app/CommandLine.h"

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
    // Tested before multiplying, since unsigned overflow would wrap silently. After
    // 1844674407370955161 a 5 still fits (the maximum, 18446744073709551615), but a 6 lowers the
    // limit to 1844674407370955160 and is refused.
    if (value > (kMax - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  if (value == 0) return std::nullopt;
  return value;
}

}  // namespace

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments) {
  if (arguments.empty()) return {CommandLineRequest::Action::OpenWindow, {}};
  const std::string& first = arguments.front();
  if (arguments.size() == 1 && (first == "--help" || first == "-h")) {
    return {CommandLineRequest::Action::ShowHelp, {}};
  }
  if (arguments.size() == 1 && (first == "--version" || first == "-V")) {
    return {CommandLineRequest::Action::ShowVersion, {}};
  }
  for (const std::string& argument : arguments) {
    if (argument != "--help" && argument != "-h" && argument != "--version" && argument != "-V") {
      return {CommandLineRequest::Action::Refuse, Concat({"unknown argument '", argument, "'"})};
    }
  }
  // Reached with two or more known options, even the same one twice; an unknown argument among
  // them is reported first.
  return {CommandLineRequest::Action::Refuse, "give one option at most"};
}

std::string UsageText() {
  return "Usage: keyhammer [--help | --version]\n"
         "\n"
         "Keyhammer presses a key over and over while its check key has switched it on.\n"
         "Without an option it opens its window; settings are kept in ./conf.ini.\n"
         "\n"
         "  -h, --help     show this text and exit\n"
         "  -V, --version  show the version and exit\n";
}

std::optional<GuardRole> ReadGuardRole(const std::vector<std::string>& arguments) {
  if (arguments.size() != 3 || arguments[0] != kGuardRoleFlag) return std::nullopt;
  // A number that does not read is passed on as nothing; the role still stands.
  return GuardRole{HandleValue(arguments[1]), HandleValue(arguments[2])};
}
