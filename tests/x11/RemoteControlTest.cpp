// Control from the command line: `keyhammer --toggle` and its kin reach the program that runs
// with the same settings, as a desktop's key binding runs them.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "engine/RemoteControl.h"
#include "platform/posix/UnixControlSocket.h"

namespace {

TEST_F(KeyhammerX11, CommandsSwitchTheProgramThatRunsInTheSameFolder) {
  {
    Keyhammer app(dir_);
    ASSERT_TRUE(app.started());
    const auto ask = [&](const char* argument) { return RunKeyhammer(dir_, {argument}); };
    Ran ran = ask("--status");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "paused\n");
    EXPECT_EQ(ask("--stop").status, 0) << "a stop of a paused program changes nothing";
    EXPECT_EQ(app.caption(), "Keyhammer [休止中]");

    ran = ask("--toggle");
    EXPECT_EQ(ran.status, 0) << ran.err;
    EXPECT_EQ(ran.out, "");
    EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000));
    EXPECT_EQ(ask("--status").out, "running\n");
    EXPECT_TRUE(WaitFor([] { return !DownTimes(Keycode(13)).empty(); }, 3000)) << "no press";
    EXPECT_EQ(ask("--start").status, 0);
    EXPECT_EQ(ask("--status").out, "running\n") << "a start of a run that is on changes nothing";

    EXPECT_EQ(ask("--stop").status, 0);
    EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 2000));
    EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000)) << "Enter left down";
    EXPECT_EQ(ask("--status").out, "paused\n");
    ran = ask("--start");
    EXPECT_EQ(ran.status, 0);
    EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000));
    EXPECT_EQ(ask("--toggle").status, 0);
    EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 2000));
    EXPECT_FALSE(ErrorBox());
    app.requestClose();
    ASSERT_TRUE(app.exited(5000));
  }
  // Gone with the program.
  const Ran after = RunKeyhammer(dir_, {"--status"});
  EXPECT_EQ(after.status, kNoInstanceExitCode);
  EXPECT_EQ(after.out, "");
}

TEST_F(KeyhammerX11, ACommandFromAnotherFolderReachesNoProgram) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const fs::path elsewhere = dir_ / "elsewhere";
  fs::create_directories(elsewhere);
  for (const char* argument : {"--toggle", "--status"}) {
    const Ran ran = RunKeyhammer(elsewhere, {argument});
    EXPECT_EQ(ran.status, kNoInstanceExitCode) << argument;
    EXPECT_EQ(ran.err, "keyhammer: no Keyhammer runs with " +
                           fs::weakly_canonical(elsewhere / "conf.ini").string() + "\n");
    EXPECT_EQ(ran.out, "");
  }
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  EXPECT_TRUE(NoKeyEventsFor(500, {Keycode(13)})) << "the program ran";
  const Ran wrong = RunKeyhammer(dir_, {"--toggle", "--stop"});
  EXPECT_EQ(wrong.status, kUsageExitCode);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
}

// What another process of the user's sends straight to the socket and is no request is closed
// unanswered, and changes nothing.
TEST_F(KeyhammerX11, WhatIsNoRequestIsRefusedWithoutHarm) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const auto folder = ControlSocketFolder();
  ASSERT_TRUE(folder);
  const std::string path =
      *folder + "/" + ControlName(fs::weakly_canonical(dir_ / "conf.ini").string()) + ".sock";
  for (const std::string& message :
       {std::string("hello\n"), std::string("toggle"), std::string("--toggle\n"),
        std::string("\x01\xff\x00\n", 4), std::string(100000, 't'), std::string()}) {
    EXPECT_EQ(SendControlRequest(path, message, kRemoteMessageMax), "") << message.size();
  }
  const Ran ran = RunKeyhammer(dir_, {"--status"});
  EXPECT_EQ(ran.out, "paused\n") << "still answering";
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  EXPECT_FALSE(ErrorBox());
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

}  // namespace
