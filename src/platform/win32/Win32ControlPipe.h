#pragma once

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "control/RemoteCommand.h"
#include "control/RemoteControl.h"
#include "platform/win32/Win32MessageWindow.h"

// Listens on a named pipe that only this user can open, and no process of a lower integrity
// level (its access list names the user alone, its label is the program's level, and no other
// computer may connect), for requests. Each connection carries one request and its answer; a
// message that is no request, or a request that has not come whole within `kRequestLimitMs`,
// is closed unanswered.
//
// Nothing here waits. Each instance of the pipe starts its next step (await a client, read,
// answer) and the system's thread pool waits for it to end; it then posts a message to a
// window of the pipe's own, and the step is taken on the program's thread when a message loop
// dispatches it: the main loop, and as well those of a menu, a dialog, an error box or a drag of
// the title bar. Several instances: a slow client keeps no other waiting.
class Win32ControlPipe {
 public:
  // The answer to a message, or nothing to refuse it.
  using Answer = std::function<std::optional<std::string>(const std::string& message)>;

  // A message is read to its newline, at most one byte beyond `longest`.
  Win32ControlPipe(std::wstring name, std::size_t longest, Answer answer);
  ~Win32ControlPipe();
  Win32ControlPipe(const Win32ControlPipe&) = delete;
  Win32ControlPipe& operator=(const Win32ControlPipe&) = delete;

  // False where it does not listen (another program with the same settings listens there).
  bool listening() const { return !instances_.empty(); }

 private:
  enum class Step { Connecting, Reading, Answering, Draining };
  struct Instance {
    Win32ControlPipe* owner = nullptr;
    HANDLE pipe = INVALID_HANDLE_VALUE;
    OVERLAPPED overlapped{};
    HANDLE wait = nullptr;
    Step step = Step::Connecting;
    bool connectedAtOnce = false;
    bool pending = false;  // a transfer (or the wait for a client) is under way
    MessageGathering message;
    char buffer[64] = {};
    std::string reply;
    ULONGLONG deadline = 0;
  };

  static void CALLBACK OnStepEnded(void* instance, BOOLEAN timedOut);
  // On the program's thread: the instance's step has ended, or its time is up.
  void advance(Instance& instance);
  void listen(Instance& instance);
  void read(Instance& instance, Step step);
  // A transfer has been asked for (`started`: it ended at once): its end is awaited.
  void start(Instance& instance, BOOL started);
  // A transfer under way is cancelled and its end waited for.
  void endPending(Instance& instance);
  void restart(Instance& instance);
  // Has the thread pool wait for the step's end, or for the deadline of a client's request.
  void await(Instance& instance);

  std::wstring name_;
  std::size_t longest_;
  Answer answer_;
  std::vector<std::unique_ptr<Instance>> instances_;
  Win32MessageWindow window_;
};

// Sends a request to the program listening on the pipe and reads its answer, all within
// `kAnswerLimitMs`. The pipe is opened at the identification level only (its server cannot
// act as this user), and nothing is sent unless its server runs as this user.
ControlReply SendControlRequest(const std::wstring& name, const std::string& request,
                                std::size_t longest);
