#pragma once

#include <windows.h>

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// Listens on a named pipe that only this user can open (its only access entry is the user's,
// and no other computer may connect) for requests. Each connection carries one request and its
// answer; a message that is no request is closed unanswered. Runs on the message loop's
// thread: the loop waits on `event()` beside its messages.
class Win32ControlPipe {
 public:
  // The answer to a message, or nothing to refuse it.
  using Answer = std::function<std::optional<std::string>(const std::string& message)>;

  // A message is read to its newline, at most one byte beyond `longest`.
  Win32ControlPipe(std::wstring name, std::size_t longest, Answer answer);
  ~Win32ControlPipe();
  Win32ControlPipe(const Win32ControlPipe&) = delete;
  Win32ControlPipe& operator=(const Win32ControlPipe&) = delete;

  // Signalled once a client has connected; nullptr where it does not listen (another program
  // with the same settings listens there).
  HANDLE event() const { return pipe_ != INVALID_HANDLE_VALUE ? overlapped_.hEvent : nullptr; }
  // The event came: the client's request is read and answered, and the next client awaited.
  void serveOne();

 private:
  void awaitClient();
  // One overlapped transfer, waited for at most a while; the bytes moved.
  DWORD transfer(bool write, void* data, DWORD size);

  std::wstring name_;
  std::size_t longest_;
  Answer answer_;
  HANDLE pipe_ = INVALID_HANDLE_VALUE;
  OVERLAPPED overlapped_{};
  bool connected_ = false;  // a client was there when the pipe began to wait
};

// Sends a request to the program listening on the pipe and reads its answer; nothing when no
// program listens there.
std::optional<std::string> SendControlRequest(const std::wstring& name, const std::string& request,
                                              std::size_t longest);
