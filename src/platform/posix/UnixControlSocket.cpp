#include "platform/posix/UnixControlSocket.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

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
  close(probe);
  return listening;
}

// Neither side waits long for the other: a peer that sends nothing is dropped.
void Bound(int fd, int milliseconds) {
  const timeval limit{milliseconds / 1000, (milliseconds % 1000) * 1000};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
}

// One message: up to its newline, at most one byte beyond the longest (so that a longer one
// reads as too long), or what came before the peer stopped.
std::string ReadMessage(int fd, std::size_t longest) {
  std::string message;
  char c;
  while (message.size() <= longest && read(fd, &c, 1) == 1) {
    message += c;
    if (c == '\n') break;
  }
  return message;
}

void WriteAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    const ssize_t n = send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return;
    sent += static_cast<std::size_t>(n);
  }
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

UnixControlServer::UnixControlServer(std::string path, std::size_t longest, Answer answer)
    : path_(std::move(path)), longest_(longest), answer_(std::move(answer)) {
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
  if (!bound || chmod(path_.c_str(), 0600) != 0 || listen(fd_, 4) != 0) {
    if (bound) unlink(path_.c_str());
    close(fd_);
    fd_ = -1;
  }
}

UnixControlServer::~UnixControlServer() {
  if (fd_ < 0) return;
  close(fd_);
  unlink(path_.c_str());
}

void UnixControlServer::serveOne() {
  const int peer = accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
  if (peer < 0) return;
  ucred credentials{};
  socklen_t size = sizeof credentials;
  if (getsockopt(peer, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0 &&
      credentials.uid == geteuid()) {
    Bound(peer, 500);
    if (const auto reply = answer_(ReadMessage(peer, longest_))) WriteAll(peer, *reply);
  }
  close(peer);
}

std::optional<std::string> SendControlRequest(const std::string& path, const std::string& request,
                                              std::size_t longest) {
  const auto address = AddressOf(path);
  if (!address) return std::nullopt;
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return std::nullopt;
  if (!Connect(fd, *address)) {
    close(fd);
    return std::nullopt;
  }
  // The program answers between its other events; a run's beep may hold it a moment.
  Bound(fd, 5000);
  WriteAll(fd, request);
  shutdown(fd, SHUT_WR);
  std::string reply = ReadMessage(fd, longest);
  close(fd);
  return reply;
}
