#include <gtest/gtest.h>

#include <ostream>

#include "app/CommandLine.h"

namespace {

using Action = CommandLineRequest::Action;

struct CommandLineCase {
  std::vector<std::string> arguments;
  Action action;
  std::string message;
};

void PrintTo(const CommandLineCase& c, std::ostream* out) {
  *out << "keyhammer";
  for (const std::string& argument : c.arguments) *out << " '" << argument << "'";
}

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLineTest, AsksForWhatTheArgumentsSay) {
  const CommandLineCase& c = GetParam();
  const CommandLineRequest request = ReadCommandLine(c.arguments);
  EXPECT_EQ(request.action, c.action);
  EXPECT_EQ(request.message, c.message);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(CommandLineCase{{}, Action::OpenWindow, ""},
                      CommandLineCase{{"--help"}, Action::ShowHelp, ""},
                      CommandLineCase{{"-h"}, Action::ShowHelp, ""},
                      CommandLineCase{{"--version"}, Action::ShowVersion, ""},
                      CommandLineCase{{"-V"}, Action::ShowVersion, ""},
                      CommandLineCase{{"--fast"}, Action::Refuse, "unknown argument '--fast'"},
                      CommandLineCase{{""}, Action::Refuse, "unknown argument ''"},
                      CommandLineCase{{"--help", "x"}, Action::Refuse, "unknown argument 'x'"},
                      CommandLineCase{
                          {"--help", "--version"}, Action::Refuse, "give one option at most"}));

}  // namespace
