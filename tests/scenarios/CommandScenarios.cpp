// Control from the command line: --toggle and its kin reach the program that runs with the same
// settings, as a desktop's key binding or a stream deck runs them.
#include <atomic>
#include <string>
#include <thread>

#include "Scenario.h"

namespace {

TEST_F(Scenario, CommandsSwitchTheProgramThatRunsInTheSameFolder) {
  {
    auto app = start();
    ASSERT_TRUE(app->started());
    const auto ask = [&](const char* argument) { return d.command({argument}); };
    CommandRun ran = ask("--status");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "paused\n");
    ran = ask("--stop");
    EXPECT_EQ(ran.status, 0) << "a stop of a paused program changes nothing: " << ran.err;
    EXPECT_EQ(app->caption(), "Keyhammer [休止中]");

    ran = ask("--toggle");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [連打中]"; }, 2000));
    EXPECT_EQ(ask("--status").out, "running\n");
    EXPECT_TRUE(WaitFor([&] { return DownsOf(kEnter) > 0; }, 3000)) << "no press";
    EXPECT_EQ(ask("--start").status, 0);
    EXPECT_EQ(ask("--status").out, "running\n") << "a start of a run that is on changes nothing";

    EXPECT_EQ(ask("--stop").status, 0);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 2000));
    EXPECT_TRUE(WaitFor([&] { return !d.isDown(kEnter); }, 1000)) << "Enter left down";
    EXPECT_EQ(ask("--status").out, "paused\n");
    EXPECT_EQ(ask("--start").status, 0);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [連打中]"; }, 2000));
    EXPECT_EQ(ask("--toggle").status, 0);
    EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 2000));
    app->requestClose();
    ASSERT_TRUE(app->exited(5000));
  }
  // Gone with the program.
  const CommandRun after = d.command({"--status"});
  EXPECT_EQ(after.status, 3);
  EXPECT_EQ(after.out, "");
  EXPECT_EQ(after.err, d.noProgramMessage(false));
}

// A command names a binding: it acts on that run alone; a name there is not exits 2 naming
// those there are.
TEST_F(Scenario, CommandsActOnTheBindingTheyName) {
  d.writeConf(
      "[Main]\nPncCode=145\n[Options]\nBindings=1\n"
      "[Binding1]\nName=Attack\nChkCode=112\nPncCode=65\nPnchT=100\n"
      "[Binding2]\nChkCode=113\nPncCode=66\nPnchT=160\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  CommandRun ran = d.command({"--start", "Attack"});
  EXPECT_EQ(ran.status, 0) << ran.err;
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kA) >= 2; }, 2000));
  ExpectStatus(*app, "休止中 +1");
  EXPECT_EQ(d.command({"--status", "Attack"}).out, "running\n");
  EXPECT_EQ(d.command({"--status", "Binding2"}).out, "paused\n");
  EXPECT_EQ(d.command({"--status"}).out, "paused\n");
  ran = d.command({"--stop", "Skill"});
  EXPECT_EQ(ran.status, 2);
  EXPECT_NE(ran.err.find("no binding 'Skill'; its bindings: Attack, Binding2"), std::string::npos)
      << ran.err;
  EXPECT_EQ(d.command({"--stop", "Attack"}).status, 0);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kA); }, 1000));
  EXPECT_EQ(d.command({"--status", "Attack"}).out, "paused\n");
  app->requestClose();
  EXPECT_TRUE(app->exited(5000));
}

TEST_F(Scenario, ACommandFromAnotherFolderReachesNoProgram) {
  auto app = start();
  ASSERT_TRUE(app->started());
  for (const char* argument : {"--toggle", "--status"}) {
    const CommandRun ran = d.command({argument}, true);
    EXPECT_EQ(ran.status, 3) << argument;
    EXPECT_EQ(ran.err, d.noProgramMessage(true));
    EXPECT_EQ(ran.out, "");
  }
  d.sleep(500);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  EXPECT_EQ(DownsOf(kEnter), 0u) << "the program ran";
  app->requestClose();
  EXPECT_TRUE(app->exited(5000));
}

// What another process of the user's sends straight to the channel and is no request is
// closed unanswered, and changes nothing.
TEST_F(Scenario, WhatIsNoRequestIsRefusedWithoutHarm) {
  auto app = start();
  ASSERT_TRUE(app->started());
  ASSERT_EQ(d.sendControl("status\n").text, "paused\n")
      << "the channel is not where the program listens";
  for (const std::string& message :
       {std::string("hello\n"), std::string("toggle"), std::string("--toggle\n"),
        std::string("\x01\xff\x00\n", 4), std::string(100000, 't'), std::string()}) {
    const ControlReply reply = d.sendControl(message);
    EXPECT_EQ(reply.outcome, ControlReply::Outcome::Answered) << message.size();
    EXPECT_EQ(reply.text, "") << message.size();
  }
  EXPECT_EQ(d.command({"--status"}).out, "paused\n") << "still answering";
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
  EXPECT_FALSE(app->errorBoxOpen());
}

// A client that sends its request a byte at a time, slower than a request may take, holds
// neither the run's rhythm nor another client's answer; it is dropped unanswered.
TEST_F(Scenario, ASlowClientHoldsNeitherTheRunNorAnotherRequest) {
  d.writeConf("[Main]\nPnchT=100\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kEnter) > 0; }, 3000));
  const double since = d.now();
  const auto slow = d.connectControl();
  ASSERT_TRUE(slow) << "the channel is not where the program listens";
  std::atomic<bool> dropped = false;
  std::thread trickle([&] {
    for (const char c : std::string("status")) {
      if (!slow->send(c)) {
        dropped = true;
        return;
      }
      d.sleep(300);
    }
  });
  const CommandRun status = d.command({"--status"});
  trickle.join();
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_EQ(status.out, "running\n");
  EXPECT_TRUE(dropped) << "the slow client was still heard after its deadline";
  EXPECT_FALSE(slow->answered()) << "the slow client was answered";

  // The run kept its rhythm all along, and goes on: a press every 100 ms, each let go before
  // the next (a key held while the program is stuck repeats on some systems: downs without
  // ups).
  const std::size_t sofar = DownsOf(kEnter);
  EXPECT_TRUE(WaitFor([&] { return DownsOf(kEnter) >= sofar + 5; }, 3000));
  const auto events = recordedSince(since, {kEnter});
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_NE(events[i].up, events[i - 1].up) << "two downs or two ups in a row at " << i;
  }
  const Presses presses = PressesIn(events, &RecordedKey::stampMs);
  for (const double held : presses.held) EXPECT_LT(held, 200) << "a press was held";
  for (const double cycle : presses.cycles) EXPECT_LT(cycle, 300) << "a cycle was held";
  PressCheckKey(*app);
  EXPECT_TRUE(WaitFor([&] { return !d.isDown(kEnter); }, 1000));
}

}  // namespace
