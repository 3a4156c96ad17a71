/*
 * Table-driven checks of how the program's start-up input is read: its arguments by
 * ReadCommandLine and ReadGuardRole, and the place of the user's settings file by
 * UserSettingsFile. Each row pairs an input with the exact result wanted, down to the wording of a
 * refusal, so rewording a message means editing its row. Arguments are given without the program's
 * name. The guard's flag has its own reader and its own table, apart from the options a user
 * types.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "control/CommandLine.h"
#include "settings/Bindings.h"

namespace {

using Action = CommandLineRequest::Action;

struct CommandLineCase {
  std::vector<std::string> arguments;
  Action action;
  std::string message;
  // Rows that leave this out expect false. That includes the refused "--user-config --help", so a
  // refusal must not report the user settings as asked for.
  bool userSettings = false;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// CommandLineCase. The quotes keep an empty argument visible: the row {""} prints as keyhammer ''.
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
  EXPECT_EQ(request.userSettings, c.userSettings);
}

// Some rows pin which complaint wins: "--help x" names the unknown 'x' rather than counting
// options. "--input x11" goes together with "--user-config", but not with a second "--input" or
// with "--list-inputs".
INSTANTIATE_TEST_SUITE_P(
    Cases, CommandLineTest,
    ::testing::Values(
        CommandLineCase{{}, Action::OpenWindow, ""},
        CommandLineCase{{"--help"}, Action::ShowHelp, ""},
        CommandLineCase{{"-h"}, Action::ShowHelp, ""},
        CommandLineCase{{"--version"}, Action::ShowVersion, ""},
        CommandLineCase{{"-V"}, Action::ShowVersion, ""},
        CommandLineCase{{"--fast"}, Action::Refuse, "unknown argument '--fast'"},
        CommandLineCase{{""}, Action::Refuse, "unknown argument ''"},
        CommandLineCase{{"--help", "x"}, Action::Refuse, "unknown argument 'x'"},
        CommandLineCase{{"--help", "--version"}, Action::Refuse, "give one option at most"},
        CommandLineCase{{"--user-config"}, Action::OpenWindow, "", true},
        CommandLineCase{{"--user-config", "--help"}, Action::Refuse, "give one option at most"},
        CommandLineCase{{"-u"}, Action::Refuse, "unknown argument '-u'"},
        CommandLineCase{{"--list-inputs"}, Action::ListInputs, ""},
        CommandLineCase{{"--input", "x11", "--user-config"}, Action::OpenWindow, "", true},
        CommandLineCase{{"--input"}, Action::Refuse, "--input names no input backend"},
        CommandLineCase{
            {"--input", "x11", "--input", "kde"}, Action::Refuse, "give one option at most"},
        CommandLineCase{
            {"--list-inputs", "--input", "x11"}, Action::Refuse, "give one option at most"},
        CommandLineCase{{"--toggle", "--"}, Action::Refuse, "'--' names no binding"},
        CommandLineCase{{"--stop", "-x"}, Action::Refuse, "unknown argument '-x'"}));

// A binding's name follows its verb; "--" lets it start with "-"; a name no message could carry
// is refused with the limit there is.
TEST(CommandLine, ABindingsNameFollowsItsVerb) {
  // Exactly at the limit, so it must be accepted below, while one byte more is refused. The
  // refusal's text spells out 240, so a change of kMostBindingNameBytes needs that text changed
  // too.
  const std::string longest(kMostBindingNameBytes, 'x');
  struct Case {
    std::vector<std::string> arguments;
    std::string binding;
  };
  const Case cases[] = {{{"--toggle", "Attack"}, "Attack"},
                        {{"--status", "--", "--weird"}, "--weird"},
                        {{"--start", "--", "-"}, "-"},
                        {{"--stop", longest, "--user-config"}, longest}};
  for (const Case& c : cases) {
    const CommandLineRequest request = ReadCommandLine(c.arguments);
    EXPECT_EQ(request.action, Action::Remote) << c.binding;
    EXPECT_EQ(request.ask.binding, c.binding);
  }
  const CommandLineRequest tooLong = ReadCommandLine({"--stop", longest + "x"});
  EXPECT_EQ(tooLong.action, Action::Refuse);
  EXPECT_EQ(tooLong.message, "a binding's name holds at most 240 bytes");
  // "--toggle" comes without a name here; only the input read before it is checked, not the
  // action.
  EXPECT_EQ(ReadCommandLine({"--input", "wlroots", "--toggle"}).input, "wlroots");
}

TEST(UserSettingsFileTest, TheXdgConfigHomeWhereAbsoluteElseTheHomeFoldersConfig) {
  struct Case {
    const char* xdgConfigHome;
    const char* home;
    // Empty when neither variable gives a folder, as in the row where both are "".
    std::optional<std::string> file;
  };
  const Case cases[] = {
      {"/home/u/.cfg", "/home/u", "/home/u/.cfg/keyhammer/conf.ini"},
      {"", "/home/u", "/home/u/.config/keyhammer/conf.ini"},
      {"relative/cfg", "/home/u", "/home/u/.config/keyhammer/conf.ini"},  // ignored
      {"/srv/cfg", "", "/srv/cfg/keyhammer/conf.ini"},
      {"", "", std::nullopt},
      {"/a\\b", "/h", "/a\\b/keyhammer/conf.ini"},  // kept byte for byte
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UserSettingsFile(c.xdgConfigHome, c.home), c.file)
        << c.xdgConfigHome << " " << c.home;
  }
}

TEST(GuardRoleTest, OnlyTheFlagAndTwoArgumentsAskForIt) {
  struct Case {
    std::vector<std::string> arguments;
    // Two levels of absence: no role at all means the guard was not asked for, while a role with
    // an empty handle means it was asked for with an argument that does not read.
    std::optional<GuardRole> role;
  };
  // 18446744073709551615 is the largest unsigned 64-bit value and still reads; the twenty nines
  // overflow it and leave the handle empty, as do 0, a sign, trailing letters and an empty
  // argument.
  const Case cases[] = {
      {{"--keyhammer-guard", "156", "152"}, GuardRole{156, 152}},
      {{"--keyhammer-guard", "18446744073709551615", "1"}, GuardRole{18446744073709551615u, 1}},
      // Asked, but a handle does not read: the guard then ends at once.
      {{"--keyhammer-guard", "0", "152"}, GuardRole{std::nullopt, 152}},
      {{"--keyhammer-guard", "156", "-4"}, GuardRole{156, std::nullopt}},
      {{"--keyhammer-guard", "156", "15x"}, GuardRole{156, std::nullopt}},
      {{"--keyhammer-guard", "", "99999999999999999999"}, GuardRole{}},
      // Not asked: the program is the program.
      {{}, std::nullopt},
      {{"--keyhammer-guard", "156"}, std::nullopt},
      {{"--keyhammer-guard", "156", "152", "1"}, std::nullopt},
      {{"--KEYHAMMER-GUARD", "156", "152"}, std::nullopt},
      {{"156", "--keyhammer-guard", "152"}, std::nullopt},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const std::string& argument : c.arguments) name += "'" + argument + "' ";
    EXPECT_EQ(ReadGuardRole(c.arguments), c.role) << name;
  }
}

}  // namespace
