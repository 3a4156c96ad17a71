#include "app/CommandLine.h"

#include "text/Concat.h"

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
