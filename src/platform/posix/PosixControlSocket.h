#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"

// Where this user's control sockets live: $XDG_RUNTIME_DIR where it is an absolute path (the
// user's own folder, by the XDG rule), else /tmp/keyhammer-<uid>, made with mode 0700 when
// missing and refused when it is not a folder of this user's that only this user may enter.
std::optional<std::string> ControlSocketFolder();

// Listens on a Unix socket for requests of the same user. Each connection carries one request
// and its answer; a peer of another user, a message that is no request, or a request that has
// not come whole within `kRequestLimitMs` is closed unanswered. A burst of requests waits in the
// system's backlog and each is answered; beyond the connections gathered at once, one is told
// the program is busy, never dropped unanswered. Nothing here waits: the event
// loop calls in when a descriptor is ready, so no client can hold the program.
class PosixControlServer {
 public:
  // The answer to a message, or nothing to refuse it.
  using Answer = std::function<std::optional<std::string>(const std::string& message)>;
  // Asks the event loop to call `readFrom(fd)` when a connection has bytes (true), or to stop.
  using Watch = std::function<void(int fd, bool watched)>;

  // A message is read to its newline, at most one byte beyond `longest`.
  PosixControlServer(std::string path, std::size_t longest, Answer answer, Watch watch);
  ~PosixControlServer();
  PosixControlServer(const PosixControlServer&) = delete;
  PosixControlServer& operator=(const PosixControlServer&) = delete;

  // -1 where it does not listen: another program with the same settings listens there.
  int fd() const { return fd_; }
  // Connections are waiting: each is taken, and its request gathered as it comes.
  void acceptWaiting();
  // A connection has bytes, or has ended: a whole request is answered and the connection closed
  // (true); nothing where the rest has yet to come.
  bool readFrom(int fd);
  // Closes the connections whose request is late.
  void dropLate();
  // How long until the next request is late; nothing while no connection is open.
  std::optional<double> secondsToNextDeadline() const;

 private:
  struct Connection {
    MessageGathering message;
    std::chrono::steady_clock::time_point deadline;
  };
  void closeConnection(int fd);

  std::string path_;
  std::size_t longest_;
  Answer answer_;
  Watch watch_;
  int fd_ = -1;
  std::map<int, Connection> connections_;
};

// Sends a request to the program listening at the path and reads its answer, every step within
// `kAnswerLimitMs`.
ControlReply SendControlRequest(const std::string& path, const std::string& request,
                                std::size_t longest);
