// Control from another process: the messages, the command line, and a run switched as the
// check key switches it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/CommandLine.h"
#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"
#include "fakes/WindowHarness.h"

namespace {

TEST(RemoteControl, OnlyAnExactRequestIsRead) {
  const std::pair<std::string, std::optional<RemoteAsk>> cases[] = {
      {"toggle\n", RemoteAsk{RemoteVerb::Toggle}},
      {"start\n", RemoteAsk{RemoteVerb::Start}},
      {"stop\n", RemoteAsk{RemoteVerb::Stop}},
      {"status\n", RemoteAsk{RemoteVerb::Query}},
      {"start Attack\n", RemoteAsk{RemoteVerb::Start, "Attack"}},
      {"status My attack \n", RemoteAsk{RemoteVerb::Query, "My attack "}},
      {"stop a\rb\n", std::nullopt},
      {std::string("stop a\0b\n", 9), std::nullopt},
      {"stop a\nb\n", std::nullopt},
      {"begin Attack\n", std::nullopt},
      {"toggle", std::nullopt},  // cut short
      {"TOGGLE\n", std::nullopt},
      {"toggle\n\n", std::nullopt},
      {"toggle \n", std::nullopt},
      {"--toggle\n", std::nullopt},
      {"restart\n", std::nullopt},
      {std::string("stop\0\n", 6), std::nullopt},
      {"", std::nullopt},
      {"\n", std::nullopt},
      {std::string(16, 'x') + "\n", std::nullopt},
      {"status " + std::string(kRemoteMessageMax, 'x') + "\n", std::nullopt},
  };
  for (const auto& [message, ask] : cases) EXPECT_EQ(ReadRemoteRequest(message), ask) << message;
  for (const RemoteVerb verb :
       {RemoteVerb::Toggle, RemoteVerb::Start, RemoteVerb::Stop, RemoteVerb::Query}) {
    for (const std::string name : {"", "Attack", "ゲーム 2"}) {
      EXPECT_EQ(ReadRemoteRequest(RemoteRequest({verb, name})), (RemoteAsk{verb, name}));
    }
  }
}

TEST(RemoteControl, RepliesAreTheStatesWords) {
  EXPECT_EQ(RemoteReply({RunState::Running}), "running\n");
  EXPECT_EQ(RemoteReply({RunState::Paused}), "paused\n");
  EXPECT_EQ(RemoteReply({RunState::Waiting}), "waiting\n");
  EXPECT_EQ(ReadRemoteReply("waiting\n"), RunState::Waiting);
  EXPECT_EQ(ReadRemoteReply("running"), std::nullopt);
  EXPECT_EQ(ReadRemoteReply(""), std::nullopt);
  EXPECT_EQ(ReadUnknownBindingReply("running\n"), std::nullopt);
}

// A binding the program does not have: the names it has, as many as fit in a message.
TEST(RemoteControl, AnUnknownBindingIsAnsweredWithTheNamesThereAre) {
  const std::vector<std::string> names{"Attack", "Binding2", "ゲーム 3"};
  EXPECT_EQ(RemoteReply({std::nullopt, names}), "unknown\tAttack\tBinding2\tゲーム 3\n");
  EXPECT_EQ(ReadUnknownBindingReply(RemoteReply({std::nullopt, names})), names);
  EXPECT_EQ(ReadUnknownBindingReply(RemoteReply({})), std::vector<std::string>{});
  EXPECT_EQ(ReadRemoteReply(RemoteReply({})), std::nullopt);
  const std::vector<std::string> many(20, std::string(30, 'x'));
  const std::string reply = RemoteReply({std::nullopt, many});
  EXPECT_LE(reply.size(), kRemoteMessageMax);
  EXPECT_EQ(ReadUnknownBindingReply(reply)->size(), 8u);
}

// However the sender splits its bytes, the message ends at its newline or one byte past the
// longest, and nothing after that is taken.
TEST(RemoteControl, AMessageIsGatheredAsItsPiecesCome) {
  struct Case {
    std::vector<std::string> pieces;
    bool whole;
    std::string message;
  };
  const Case cases[] = {
      {{"status\n"}, true, "status\n"},
      {{"s", "ta", "tus", "\n"}, true, "status\n"},
      {{"stop\nstart\n"}, true, "stop\n"},
      {{"sta", "rt"}, false, "start"},
      {{std::string(10, 'x'), std::string(10, 'x')}, true, std::string(17, 'x')},
      {{std::string(16, 'x'), "\n"}, true, std::string(16, 'x') + "\n"},
      {{"", ""}, false, ""},
  };
  for (const Case& c : cases) {
    MessageGathering gathering(16);
    for (const std::string& piece : c.pieces) gathering.take(piece);
    EXPECT_EQ(gathering.whole(), c.whole) << c.message;
    EXPECT_EQ(gathering.message(), c.message);
  }
  MessageGathering cut(16);
  cut.take("tog");
  cut.senderEnded();
  EXPECT_TRUE(cut.whole());
  cut.take("gle\n");
  EXPECT_EQ(cut.message(), "tog") << "taken after the end";
}

// What a command prints and how it exits, whatever became of its request, on both systems.
TEST(RemoteControl, EachOutcomeHasItsMessageAndStatus) {
  using Outcome = ControlReply::Outcome;
  const std::string_view settings = "/home/u/conf.ini";
  struct Case {
    RemoteAsk ask;
    ControlReply reply;
    CommandOutcome expected;
  };
  const Case cases[] = {
      {{RemoteVerb::Query}, {Outcome::Answered, "running\n"}, {0, "running\n", ""}},
      {{RemoteVerb::Toggle}, {Outcome::Answered, "paused\n"}, {0, "", ""}},
      {{RemoteVerb::Start},
       {Outcome::NoProgram, ""},
       {kNoInstanceExitCode, "", "keyhammer: no Keyhammer runs with /home/u/conf.ini\n"}},
      {{RemoteVerb::Query},
       {Outcome::Stranger, ""},
       {kNoInstanceExitCode, "",
        "keyhammer: the program that listens for /home/u/conf.ini is not one of yours: nothing "
        "was sent\n"}},
      // Busy, refused, or an answer that is no state: never "no Keyhammer".
      {{RemoteVerb::Stop},
       {Outcome::NoAnswer, ""},
       {1, "", "keyhammer: the Keyhammer that runs with /home/u/conf.ini did not answer\n"}},
      {{RemoteVerb::Query},
       {Outcome::Answered, ""},
       {1, "", "keyhammer: the Keyhammer that runs with /home/u/conf.ini did not answer\n"}},
      {{RemoteVerb::Query},
       {Outcome::Answered, "sleeping\n"},
       {1, "", "keyhammer: the Keyhammer that runs with /home/u/conf.ini did not answer\n"}},
      {{RemoteVerb::Start, "Skill"},
       {Outcome::Answered, "unknown\tAttack\tBinding2\n"},
       {kUsageExitCode, "",
        "keyhammer: the Keyhammer that runs with /home/u/conf.ini has no binding 'Skill'; its "
        "bindings: Attack, Binding2\n"}},
      {{RemoteVerb::Query, "Skill"},
       {Outcome::Answered, "unknown\n"},
       {kUsageExitCode, "",
        "keyhammer: the Keyhammer that runs with /home/u/conf.ini has no binding 'Skill'; it has "
        "none\n"}},
      {{RemoteVerb::Query, "Attack"}, {Outcome::Answered, "running\n"}, {0, "running\n", ""}},
      {{RemoteVerb::Toggle},
       {Outcome::Answered, "busy\n"},
       {1, "",
        "keyhammer: the Keyhammer that runs with /home/u/conf.ini is busy with other "
        "requests: nothing was done\n"}},
      {{RemoteVerb::Toggle, "Attack"},
       {Outcome::Answered, "off\n"},
       {kUsageExitCode, "",
        "keyhammer: the Keyhammer that runs with /home/u/conf.ini has its bindings off, so no "
        "binding 'Attack' runs; turn on \"Use several bindings\" in its menu\n"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OutcomeOf(c.ask, c.reply, "keyhammer", settings), c.expected) << c.expected.err;
  }
}

// One place per settings file: the same path gives the same name, another path another.
TEST(RemoteControl, TheNameFollowsTheSettingsFile) {
  EXPECT_EQ(ControlName("/home/u/conf.ini"), ControlName("/home/u/conf.ini"));
  EXPECT_NE(ControlName("/home/u/conf.ini"), ControlName("/home/v/conf.ini"));
  EXPECT_EQ(ControlName("/home/u/conf.ini").size(), std::string("keyhammer-").size() + 16);
}

TEST(RemoteControl, TheCommandLineAsksTheRunningProgram) {
  using Action = CommandLineRequest::Action;
  struct Case {
    std::vector<std::string> arguments;
    Action action;
    RemoteAsk ask = {};
    bool userSettings = false;
  };
  const Case cases[] = {
      {{"--toggle"}, Action::Remote, {RemoteVerb::Toggle}},
      {{"--start"}, Action::Remote, {RemoteVerb::Start}},
      {{"--stop"}, Action::Remote, {RemoteVerb::Stop}},
      {{"--status"}, Action::Remote, {RemoteVerb::Query}},
      {{"--user-config", "--stop"}, Action::Remote, {RemoteVerb::Stop}, true},
      {{"--toggle", "--user-config"}, Action::Remote, {RemoteVerb::Toggle}, true},
      {{"--start", "Attack"}, Action::Remote, {RemoteVerb::Start, "Attack"}},
      {{"--status", "My attack", "--user-config"},
       Action::Remote,
       {RemoteVerb::Query, "My attack"},
       true},
      {{"--toggle", "x", "y"}, Action::Refuse},
      {{"--start", "a\nb"}, Action::Refuse},
      {{"--start", std::string(kRemoteMessageMax, 'x')}, Action::Refuse},
      {{"--toggle", "--stop"}, Action::Refuse},
      {{"--toggle", "--help"}, Action::Refuse},
      {{"x", "--toggle"}, Action::Refuse},
      {{"--user-config", "--user-config", "--toggle"}, Action::Refuse},
      {{"-toggle"}, Action::Refuse},
  };
  for (const Case& c : cases) {
    const CommandLineRequest request = ReadCommandLine(c.arguments);
    EXPECT_EQ(request.action, c.action) << c.arguments.front();
    if (c.action != Action::Remote) continue;
    EXPECT_EQ(request.ask, c.ask) << c.arguments.front();
    EXPECT_EQ(request.userSettings, c.userSettings) << c.arguments.front();
  }
}

class RemoteSwitch : public ::testing::Test {
 protected:
  RunState ask(RemoteVerb verb) {
    RunState state = RunState::Paused;
    h.run([&] { state = *h.runs.command(verb); });
    return state;
  }
  std::vector<std::string> beeps() const {
    std::vector<std::string> beeps;
    for (const SystemEvent& event : h.keyboard.events) {
      if (event.what == "beep") beeps.push_back(std::to_string(event.at));
    }
    return beeps;
  }
  WindowHarness h;
};

// As the check key: a start or a stop with its beep and texts, the keys released; a start of
// a run that is on, or a stop of one that is not, changes nothing and does not beep.
TEST_F(RemoteSwitch, SwitchesARunAsTheCheckKeyDoes) {
  h.create();
  EXPECT_EQ(ask(RemoteVerb::Query), RunState::Paused);
  EXPECT_EQ(ask(RemoteVerb::Stop), RunState::Paused);
  EXPECT_EQ(ask(RemoteVerb::Toggle), RunState::Running);
  EXPECT_EQ(h.form.caption(), "Keyhammer [連打中]");
  h.clock.advanceTo(500);  // pressed at 400
  EXPECT_EQ(ask(RemoteVerb::Start), RunState::Running);
  EXPECT_EQ(ask(RemoteVerb::Query), RunState::Running);
  EXPECT_EQ(ask(RemoteVerb::Stop), RunState::Paused);
  EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]");
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_EQ(ask(RemoteVerb::Start), RunState::Running);
  EXPECT_EQ(ask(RemoteVerb::Toggle), RunState::Paused);
  EXPECT_EQ(beeps(), (std::vector<std::string>{"0", "500", "500", "500"}));
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

// With Hold, a run started by a request has no press whose release would end it: it goes on
// until a request stops it, or the check key is pressed and let go.
TEST_F(RemoteSwitch, WithHoldARequestedRunLastsUntilStopped) {
  h.setConf("[Options]\nHold=1\n");
  h.create();
  h.clock.advanceTo(100);
  EXPECT_EQ(ask(RemoteVerb::Start), RunState::Running);
  h.clock.advanceTo(1000);  // scan ticks at 160 ... 960 see the key up
  EXPECT_EQ(ask(RemoteVerb::Query), RunState::Running);
  EXPECT_EQ(beeps(), (std::vector<std::string>{"100"}));
  EXPECT_EQ(ask(RemoteVerb::Stop), RunState::Paused);
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());

  EXPECT_EQ(ask(RemoteVerb::Toggle), RunState::Running);
  h.clock.advanceTo(1100);
  h.pressCheckKey(200);  // held 1100-1300: seen down at 1120, up at 1360
  h.clock.advanceTo(1330);
  EXPECT_EQ(ask(RemoteVerb::Query), RunState::Running) << "the press stopped it";
  h.clock.advanceTo(1400);
  EXPECT_EQ(ask(RemoteVerb::Query), RunState::Paused) << "the release did not stop it";
  EXPECT_EQ(beeps(), (std::vector<std::string>{"100", "1000", "1000", "1360"}));
}

// In edit mode the check key does nothing, nor does a request; the state is still told.
TEST_F(RemoteSwitch, EditModeIgnoresItAsItIgnoresTheCheckKey) {
  h.create();
  h.click();
  EXPECT_EQ(ask(RemoteVerb::Toggle), RunState::Paused);
  EXPECT_EQ(ask(RemoteVerb::Start), RunState::Paused);
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(h.scan().enabled()) << "edit mode watches nothing";
}

// A run locked to its window waits while another window is in front: the state says so.
TEST_F(RemoteSwitch, AWaitingRunIsToldAsWaiting) {
  h.setConf("[Options]\nLockWindow=1\n");
  h.create();
  h.frontWindow.inFront = 1;
  EXPECT_EQ(ask(RemoteVerb::Start), RunState::Running);
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(500);
  EXPECT_EQ(ask(RemoteVerb::Query), RunState::Waiting);
  EXPECT_EQ(h.pnlAct.caption(), "待機中");
}

}  // namespace
