// Control from the command line: `keyhammer --toggle` and its kin reach the program that runs
// with the same settings, as a desktop's key binding runs them.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "../scenarios/RecordedPresses.h"
#include "X11Driver.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "control/CommandLine.h"
#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"
#include "platform/posix/PosixControlSocket.h"

namespace {

// With Hold, a desktop's binding holds a run by --start on the key's press and --stop on its
// release: the run goes on between them, though the check key is never down.
TEST_F(KeyhammerX11, WithHoldACommandStartsARunThatLastsUntilStopped) {
  writeConf("[Main]\nPnchT=100\n[Options]\nHold=1\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const Ran start = RunKeyhammer(dir_, {"--start"});
  EXPECT_EQ(start.status, 0) << start.err;
  EXPECT_TRUE(WaitFor([] { return DownTimes(Keycode(13)).size() >= 5; }, 3000))
      << "the run stopped at once";
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  EXPECT_EQ(RunKeyhammer(dir_, {"--status"}).out, "running\n");
  EXPECT_EQ(RunKeyhammer(dir_, {"--stop"}).status, 0);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 2000));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 1000)) << "Enter left down";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// Two requests in one command line are refused, and the program is left as it was.
TEST_F(KeyhammerX11, AWrongCommandLineReachesNoProgram) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const Ran wrong = RunKeyhammer(dir_, {"--toggle", "--stop"});
  EXPECT_EQ(wrong.status, kUsageExitCode);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
}

std::string SocketPath(const fs::path& directory) {
  const auto folder = ControlSocketFolder();
  if (!folder) return {};
  return *folder + "/" + ControlName(fs::weakly_canonical(directory / "conf.ini").string()) +
         ".sock";
}

// Two hundred requests in the same instant, straight on the socket: each is answered, or told the
// program is busy; none is dropped unanswered.
TEST_F(KeyhammerX11, TwoHundredRequestsAtOnceAreEachAnsweredOrToldBusy) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const std::string path = SocketPath(dir_);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
  std::vector<int> clients;
  for (int i = 0; i < 200; ++i) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0)
        << "connection " << i << " refused: " << std::strerror(errno);
    clients.push_back(fd);
  }
  // A client told busy the moment it was taken finds the connection closed when it sends: what
  // counts is what each one reads.
  for (const int fd : clients) send(fd, "status\n", 7, MSG_NOSIGNAL);
  int answered = 0, busy = 0;
  for (const int fd : clients) {
    timeval limit{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    char reply[16] = {};
    const ssize_t n = recv(fd, reply, sizeof reply - 1, MSG_WAITALL);
    const std::string text(reply, n > 0 ? static_cast<std::size_t>(n) : 0);
    answered += text == "paused\n";
    busy += text == "busy\n";
    close(fd);
  }
  std::printf("200 requests at once: %d answered, %d told busy\n", answered, busy);
  EXPECT_EQ(answered + busy, 200) << "requests dropped unanswered";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// A client that sends its request a byte at a time, slower than a request may take, holds
// neither the run's rhythm nor another client's answer; it is dropped unanswered.
TEST_F(KeyhammerX11, ASlowClientHoldsNeitherTheRunNorAnotherRequest) {
  writeConf("[Main]\nPnchT=100\n");
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  PressCheckKey(app);
  ASSERT_TRUE(WaitFor([] { return !DownTimes(Keycode(13)).empty(); }, 3000));

  g_recorder->clear();
  const int slow = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", SocketPath(dir_).c_str());
  ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  std::atomic<bool> dropped = false;
  std::thread trickle([&] {
    for (const char c : std::string("status")) {
      if (send(slow, &c, 1, MSG_NOSIGNAL) != 1) {
        dropped = true;
        return;
      }
      SleepMs(300);
    }
  });
  const Ran status = RunKeyhammer(dir_, {"--status"});
  trickle.join();
  EXPECT_EQ(status.status, 0) << status.err;
  EXPECT_EQ(status.out, "running\n");
  EXPECT_TRUE(dropped) << "the slow client was still heard after its deadline";
  char answer[16];
  EXPECT_LE(recv(slow, answer, sizeof answer, 0), 0) << "the slow client was answered";
  close(slow);

  // The run kept its rhythm all along: a press every 100 ms, each let go before the next (a
  // key held while the program is stuck repeats in the server instead: downs without ups).
  const std::size_t sofar = DownTimes(Keycode(13)).size();
  EXPECT_TRUE(WaitFor([&] { return DownTimes(Keycode(13)).size() >= sofar + 5; }, 3000));
  const auto events = g_recorder->eventsOf({Keycode(13)});
  const Presses presses = PressesIn(events, &XKeyRecorder::Event::serverMs);
  for (std::size_t i = 1; i < events.size(); ++i) {
    EXPECT_NE(events[i].up, events[i - 1].up) << "two downs or two ups in a row at " << i;
  }
  for (const double held : presses.held) EXPECT_LT(held, 200) << "a press was held";
  for (const double cycle : presses.cycles) EXPECT_LT(cycle, 300) << "a cycle was held";
  PressCheckKey(app);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_FALSE(KeyDown(13));
}

// What another process of the user's sends straight to the socket and is no request is closed
// unanswered, and changes nothing.
TEST_F(KeyhammerX11, WhatIsNoRequestIsRefusedWithoutHarm) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  const std::string path = SocketPath(dir_);
  ASSERT_FALSE(path.empty());
  for (const std::string& message :
       {std::string("hello\n"), std::string("toggle"), std::string("--toggle\n"),
        std::string("\x01\xff\x00\n", 4), std::string(100000, 't'), std::string()}) {
    const ControlReply reply = SendControlRequest(path, message, kRemoteMessageMax);
    EXPECT_EQ(reply.outcome, ControlReply::Outcome::Answered) << message.size();
    EXPECT_EQ(reply.text, "") << message.size();
  }
  const Ran ran = RunKeyhammer(dir_, {"--status"});
  EXPECT_EQ(ran.out, "paused\n") << "still answering";
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  EXPECT_FALSE(ErrorBox());
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

}  // namespace
