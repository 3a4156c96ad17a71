#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>

#include "platform/libei/LibeiLibrary.h"

// The connection to an EIS server, held by a process of its own beside the program: an EIS
// server need not let go of what a client that went held, and a program that is killed cannot
// let go itself. The program sends each event down a socket to the holder, which emits it in a
// frame of its own once the server has resumed the device (none before); when the program has
// gone, however it went, the holder lets go of every key and button it pressed and ends with a
// guard's exit status.
class LibeiHolder {
 public:
  // Connected to the server LIBEI_SOCKET names (a path relative to XDG_RUNTIME_DIR unless
  // absolute). Nothing where the process cannot be made.
  static std::unique_ptr<LibeiHolder> Start(const LibeiLibrary& ei);
  // The holder lets go of what it holds, and is waited for.
  ~LibeiHolder();
  LibeiHolder(const LibeiHolder&) = delete;
  LibeiHolder& operator=(const LibeiHolder&) = delete;

  // A key or a mouse button by its Linux input code. Never waits: the socket takes far more
  // than a run can send meanwhile.
  void send(std::uint16_t code, bool button, bool up);

 private:
  LibeiHolder(pid_t holder, int socket) : holder_(holder), socket_(socket) {}

  pid_t holder_;
  int socket_;
};
