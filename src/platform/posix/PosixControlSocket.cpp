#include "platform/posix/PosixControlSocket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::optional<sockaddr_un> AddressOf(const std::string& path) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  if (path.size() >= sizeof address.sun_path) return std::nullopt;
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  return address;
}

bool Connect(int fd, const sockaddr_un& address) {
  return connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
}

// Whether a program listens at the path now.
bool Listening(const sockaddr_un& address) {
  const int probe = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (probe < 0) return false;
  const bool listening = Connect(probe, address);
  ::close(probe);
  return listening;
}

// At most this many requests are gathered at once, so a flood of slow clients cannot hold the
// loop's descriptors; a connection beyond them is told the program is busy.
constexpr std::size_t kMostConnections = 64;

// A client's every blocking step (connect included) ends within the limit.
void Bound(int fd, int milliseconds) {
  const timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// Sends what the socket takes now, without waiting: an answer is a few bytes, which an empty
// socket always takes.
void SendWithoutWaiting(int fd, const std::string& text) {
  [[maybe_unused]] const ssize_t sent =
      send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
}

}  // namespace

std::optional<std::string> ControlSocketFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') return std::string(runtime);
  const std::string folder = "/tmp/keyhammer-" + std::to_string(getuid());
  if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return std::nullopt;
  // Not followed if a link: another user could have made it point anywhere.
  struct stat status {};
  if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
      status.st_uid != getuid() || (status.st_mode & 0077) != 0) {
    return std::nullopt;
  }
  return folder;
}

PosixControlServer::PosixControlServer(std::string path, std::size_t longest, Answer answer,
                                       Watch watch)
    : path_(std::move(path)),
      longest_(longest),
      answer_(std::move(answer)),
      watch_(std::move(watch)) {
  const auto address = AddressOf(path_);
  if (!address) return;
  fd_ = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd_ < 0) return;
  const auto bind = [&] {
    return ::bind(fd_, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) == 0;
  };
  // A socket left by a program that ended without removing it is taken over; one that a
  // program still listens on is left to it.
  bool bound = bind();
  if (!bound && errno == EADDRINUSE && !Listening(*address)) {
    unlink(path_.c_str());
    bound = bind();
  }
  // The system's backlog: a burst of requests waits there for its turn, none refused.
  if (!bound || chmod(path_.c_str(), 0600) != 0 || listen(fd_, SOMAXCONN) != 0) {
    if (bound) unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
  }
}

PosixControlServer::~PosixControlServer() {
  while (!connections_.empty()) closeConnection(connections_.begin()->first);
  if (fd_ < 0) return;
  ::close(fd_);
  unlink(path_.c_str());
}

void PosixControlServer::acceptWaiting() {
  int peer;
  while ((peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK)) >= 0) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0 ||
        credentials.uid != geteuid()) {
      ::close(peer);
      continue;
    }
    connections_[peer] = {
        MessageGathering(longest_),
        std::chrono::steady_clock::now() + std::chrono::milliseconds(kRequestLimitMs)};
    // A client sends its request as it connects: most are answered here, at once.
    if (readFrom(peer)) continue;
    if (connections_.size() > kMostConnections) {
      SendWithoutWaiting(peer, std::string(kBusyReply));
      connections_.erase(peer);
      ::close(peer);
      continue;
    }
    watch_(peer, true);
  }
}

bool PosixControlServer::readFrom(int fd) {
  const auto found = connections_.find(fd);
  if (found == connections_.end()) return true;
  MessageGathering& message = found->second.message;
  char buffer[64];
  for (;;) {
    const ssize_t n = recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
    if (n > 0 && !message.take(std::string_view(buffer, static_cast<std::size_t>(n)))) continue;
    if (n == 0) message.senderEnded();
    // Not yet: the rest comes in a later call.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return false;
    break;
  }
  if (message.whole()) {
    if (const auto reply = answer_(message.message())) SendWithoutWaiting(fd, *reply);
  }
  closeConnection(fd);
  return true;
}

void PosixControlServer::dropLate() {
  const auto now = std::chrono::steady_clock::now();
  std::vector<int> late;
  for (const auto& [fd, connection] : connections_) {
    if (connection.deadline <= now) late.push_back(fd);
  }
  for (const int fd : late) closeConnection(fd);
}

std::optional<double> PosixControlServer::secondsToNextDeadline() const {
  if (connections_.empty()) return std::nullopt;
  auto next = connections_.begin()->second.deadline;
  for (const auto& [fd, connection] : connections_) next = std::min(next, connection.deadline);
  const std::chrono::duration<double> left = next - std::chrono::steady_clock::now();
  return std::max(0.0, left.count());
}

void PosixControlServer::closeConnection(int fd) {
  watch_(fd, false);
  ::close(fd);
  connections_.erase(fd);
}

ControlReply SendControlRequest(const std::string& path, const std::string& request,
                                std::size_t longest) {
  const auto address = AddressOf(path);
  if (!address) return {ControlReply::Outcome::NoProgram, {}};
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return {ControlReply::Outcome::NoProgram, {}};
  // Before the connection: a listener that never takes it holds the client no longer.
  Bound(fd, kAnswerLimitMs);
  if (!Connect(fd, *address)) {
    // A listener whose backlog stays full for the whole limit is there, but does not answer.
    const bool busy = errno == EAGAIN;
    ::close(fd);
    return {busy ? ControlReply::Outcome::NoAnswer : ControlReply::Outcome::NoProgram, {}};
  }
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kAnswerLimitMs);
  [[maybe_unused]] const ssize_t sent = send(fd, request.data(), request.size(), MSG_NOSIGNAL);
  shutdown(fd, SHUT_WR);
  MessageGathering reply(longest);
  while (!reply.whole()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) != 1) break;
    char buffer[64];
    const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
    // The program closes the connection after its answer, or at once for a refused message
    // (before all of a long one was read: a reset).
    if (n == 0 || (n < 0 && errno == ECONNRESET)) reply.senderEnded();
    if (n <= 0) break;
    reply.take(std::string_view(buffer, static_cast<std::size_t>(n)));
  }
  ::close(fd);
  if (!reply.whole()) return {ControlReply::Outcome::NoAnswer, {}};
  return {ControlReply::Outcome::Answered, reply.message()};
}
