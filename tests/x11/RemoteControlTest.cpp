// Control from the command line: `keyhammer --toggle` and its kin reach the program that runs
// with the same settings, as a desktop's key binding runs them.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control/CommandLine.h"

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

// Two hundred requests in the same instant, straight on the socket: each is answered, or told the
// program is busy; none is dropped unanswered.
TEST_F(KeyhammerX11, TwoHundredRequestsAtOnceAreEachAnsweredOrToldBusy) {
  Keyhammer app(dir_);
  ASSERT_TRUE(app.started());
  std::vector<int> clients;
  for (int i = 0; i < 200; ++i) {
    const int fd = ConnectToControlSocket(dir_);
    ASSERT_GE(fd, 0) << "connection " << i << " refused: " << std::strerror(errno);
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

}  // namespace
