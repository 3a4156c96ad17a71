#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Where this user's control sockets live: $XDG_RUNTIME_DIR where it is an absolute path (the
// user's own folder, by the XDG rule), else /tmp/keyhammer-<uid>, made with mode 0700 when
// missing and refused when it is not a folder of this user's that only this user may enter.
std::optional<std::string> ControlSocketFolder();

// Listens on a Unix socket for requests of the same user. Each connection carries one request
// and its answer; a peer of another user, or a message that is no request, is closed
// unanswered.
class UnixControlServer {
 public:
  // The answer to a message, or nothing to refuse it.
  using Answer = std::function<std::optional<std::string>(const std::string& message)>;

  // A message is read to its newline, at most one byte beyond `longest`.
  UnixControlServer(std::string path, std::size_t longest, Answer answer);
  ~UnixControlServer();
  UnixControlServer(const UnixControlServer&) = delete;
  UnixControlServer& operator=(const UnixControlServer&) = delete;

  // -1 where it does not listen: another program with the same settings listens there.
  int fd() const { return fd_; }
  // A connection is waiting: it is taken, answered and closed.
  void serveOne();

 private:
  std::string path_;
  std::size_t longest_;
  Answer answer_;
  int fd_ = -1;
};

// Sends a request to the program listening at the path and reads its answer; nothing when no
// program listens there.
std::optional<std::string> SendControlRequest(const std::string& path, const std::string& request,
                                              std::size_t longest);
