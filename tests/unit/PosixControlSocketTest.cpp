// The Linux program's control socket, between two ends in this process.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "fakes/TemporaryFolder.h"
#include "platform/posix/PosixControlSocket.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kLongest = 16;

class PosixControlSocketTest : public ::testing::Test {
 protected:
  // Keeps the connections the server asks the loop to watch.
  PosixControlServer::Watch watch() {
    return [this](int fd, bool watched) {
      if (watched) {
        watched_.insert(fd);
      } else {
        watched_.erase(fd);
      }
    };
  }

  // One turn of an event loop over the server's descriptors, waiting at most this long.
  void turn(PosixControlServer& server, int timeoutMs) {
    std::vector<pollfd> waiting{{server.fd(), POLLIN, 0}};
    for (const int fd : watched_) waiting.push_back({fd, POLLIN, 0});
    if (poll(waiting.data(), waiting.size(), timeoutMs) <= 0) return;
    for (const pollfd& ready : waiting) {
      if (!(ready.revents & (POLLIN | POLLHUP))) continue;
      if (ready.fd == server.fd()) {
        server.acceptWaiting();
      } else {
        server.readFrom(ready.fd);
      }
    }
  }

  // The request sent from another thread while the loop turns, until the answer has come.
  // What the client read: the answer, or what came before the program closed the connection.
  std::string Ask(PosixControlServer& server, const std::string& path, const std::string& request) {
    auto reply =
        std::async(std::launch::async, [&] { return SendControlRequest(path, request, kLongest); });
    while (reply.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready) {
      turn(server, 100);
    }
    return reply.get().text;
  }

  std::set<int> watched_;
  TemporaryFolder temporary_{"socket-test"};
  const fs::path folder_ = temporary_.path();
  const std::string path_ = (folder_ / "k.sock").string();
};

TEST_F(PosixControlSocketTest, AnswersARequestAndRefusesWhatIsNone) {
  std::vector<std::string> heard;
  PosixControlServer server(
      path_, kLongest,
      [&](const std::string& message) -> std::optional<std::string> {
        heard.push_back(message);
        if (message != "status\n") return std::nullopt;
        return "paused\n";
      },
      watch());
  ASSERT_GE(server.fd(), 0);
  EXPECT_EQ(fs::status(path_).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Ask(server, path_, "status\n"), "paused\n");
  EXPECT_EQ(Ask(server, path_, "hello\n"), "") << "refused: closed unanswered";
  // An oversized message is read only as far as it is too long.
  EXPECT_EQ(Ask(server, path_, std::string(4096, 'x')), "");
  EXPECT_EQ(heard.back().size(), 17u);
  EXPECT_EQ(Ask(server, path_, "status\n"), "paused\n") << "still answering";
}

// A client that connects and sends slowly, or nothing, holds nobody: the loop never waits on
// it, another client is answered meanwhile, and the slow one is dropped once it is late.
TEST_F(PosixControlSocketTest, ASlowClientHoldsNothingAndIsDroppedWhenLate) {
  PosixControlServer server(
      path_, kLongest, [](const std::string&) { return std::string("paused\n"); }, watch());
  ASSERT_GE(server.fd(), 0);
  EXPECT_EQ(server.secondsToNextDeadline(), std::nullopt);
  const int slow = socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
  ASSERT_EQ(connect(slow, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(write(slow, "sta", 3), 3);
  const auto before = std::chrono::steady_clock::now();
  turn(server, 100);
  turn(server, 100);
  EXPECT_EQ(watched_.size(), 1u) << "the slow connection is not gathered";
  EXPECT_EQ(Ask(server, path_, "status\n"), "paused\n") << "the slow one held the other";
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(kRequestLimitMs))
      << "the loop waited on the slow one";
  const auto left = server.secondsToNextDeadline();
  ASSERT_TRUE(left);
  EXPECT_LE(*left, kRequestLimitMs / 1000.0);

  // Its deadline passes: it is closed unanswered, though it would go on.
  std::this_thread::sleep_for(std::chrono::duration<double>(*left));
  server.dropLate();
  EXPECT_TRUE(watched_.empty());
  EXPECT_EQ(server.secondsToNextDeadline(), std::nullopt);
  [[maybe_unused]] const auto rest = send(slow, "tus\n", 4, MSG_NOSIGNAL);
  char answer[16];
  EXPECT_LE(recv(slow, answer, sizeof answer, 0), 0) << "answered after its deadline";
  close(slow);
}

TEST_F(PosixControlSocketTest, NobodyListeningIsNothingAndAStaleSocketIsTakenOver) {
  EXPECT_EQ(SendControlRequest(path_, "status\n", kLongest).outcome,
            ControlReply::Outcome::NoProgram);
  {
    // A socket file left by a program that ended without removing it.
    const int stale = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
    ASSERT_EQ(bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(stale);
  }
  ASSERT_TRUE(fs::exists(path_));
  EXPECT_EQ(SendControlRequest(path_, "status\n", kLongest).outcome,
            ControlReply::Outcome::NoProgram);
  PosixControlServer server(
      path_, kLongest, [](const std::string&) { return std::string("paused\n"); }, watch());
  ASSERT_GE(server.fd(), 0);
  EXPECT_EQ(Ask(server, path_, "status\n"), "paused\n");
  // A second program with the same settings leaves the socket to the first.
  PosixControlServer second(
      path_, kLongest, [](const std::string&) { return std::string("running\n"); }, watch());
  EXPECT_EQ(second.fd(), -1);
  EXPECT_EQ(Ask(server, path_, "status\n"), "paused\n");
}

// 200 requests in the same instant: each is answered, or told the program is busy; none waits
// out its limit unanswered. Slow clients beyond the connections gathered at once are told busy.
TEST_F(PosixControlSocketTest, ABurstOfRequestsIsEachAnsweredOrToldBusy) {
  PosixControlServer server(
      path_, kLongest, [](const std::string&) { return std::string("paused\n"); }, watch());
  ASSERT_GE(server.fd(), 0);
  std::vector<std::future<ControlReply>> replies;
  for (int i = 0; i < 200; ++i) {
    replies.push_back(std::async(std::launch::async,
                                 [&] { return SendControlRequest(path_, "status\n", kLongest); }));
  }
  const auto done = [&] {
    for (auto& reply : replies) {
      if (reply.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
    }
    return true;
  };
  while (!done()) turn(server, 10);
  int answered = 0;
  for (auto& reply : replies) {
    const ControlReply got = reply.get();
    ASSERT_EQ(got.outcome, ControlReply::Outcome::Answered);
    ASSERT_TRUE(got.text == "paused\n" || got.text == "busy\n") << got.text;
    answered += got.text == "paused\n";
  }
  EXPECT_EQ(answered, 200) << "a client sends as it connects: each is taken at once";

  // Connections that send nothing fill what is gathered at once: the next silent one is told
  // busy, while one whose request is there when it is taken is still answered.
  const auto connectToServer = [&] {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path_.c_str());
    EXPECT_EQ(connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    return fd;
  };
  const auto readReply = [](int fd) {
    char told[16] = {};
    pollfd readable{fd, POLLIN, 0};
    if (poll(&readable, 1, 1000) != 1) return std::string("(nothing)");
    const ssize_t n = recv(fd, told, sizeof told, 0);
    return std::string(told, static_cast<std::size_t>(n > 0 ? n : 0));
  };
  std::vector<int> silent;
  for (int i = 0; i < 65; ++i) silent.push_back(connectToServer());
  turn(server, 100);
  EXPECT_EQ(readReply(silent.back()), "busy\n");
  const int sending = connectToServer();
  ASSERT_EQ(send(sending, "status\n", 7, 0), 7);
  turn(server, 100);
  EXPECT_EQ(readReply(sending), "paused\n");
  close(sending);
  for (const int fd : silent) close(fd);
}

TEST_F(PosixControlSocketTest, TheSocketGoesWithTheServer) {
  {
    PosixControlServer server(
        path_, kLongest, [](const std::string&) { return std::string("paused\n"); }, watch());
    ASSERT_TRUE(fs::exists(path_));
  }
  EXPECT_FALSE(fs::exists(path_));
}

// Without a runtime folder, a private folder of this user's under /tmp; one that others may
// enter is refused.
TEST_F(PosixControlSocketTest, TheFolderIsTheRuntimeFolderOrAPrivateOneUnderTmp) {
  const char* saved = std::getenv("XDG_RUNTIME_DIR");
  const std::string runtime = saved ? saved : "";
  setenv("XDG_RUNTIME_DIR", folder_.c_str(), 1);
  EXPECT_EQ(ControlSocketFolder(), folder_.string());
  setenv("XDG_RUNTIME_DIR", "relative/path", 1);
  const std::string own = "/tmp/keyhammer-" + std::to_string(getuid());
  const bool existed = fs::exists(own);
  EXPECT_EQ(ControlSocketFolder(), own);
  EXPECT_EQ(fs::status(own).permissions() & fs::perms::all, fs::perms::owner_all);
  chmod(own.c_str(), 0755);
  EXPECT_EQ(ControlSocketFolder(), std::nullopt);
  chmod(own.c_str(), 0700);
  if (!existed) fs::remove(own);
  if (saved) {
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  } else {
    unsetenv("XDG_RUNTIME_DIR");
  }
}

}  // namespace
