#pragma once

#include <string>
#include <string_view>

#include "control/RemoteControl.h"

// What became of a request sent to the program that runs with the same settings, as the
// channel (a Unix socket, a named pipe) reports it.
struct ControlReply {
  enum class Outcome {
    Answered,   // `text` is the whole answer (empty where the program refused the message)
    NoProgram,  // nobody listens there
    Stranger,   // it is served by a process of another user: nothing was sent
    NoAnswer,   // a program listens, but no answer came in time
  };
  Outcome outcome = Outcome::NoProgram;
  std::string text;
};

// What a command-line request prints and the status it exits with: the state on standard
// output for --status; on standard error, why nothing was done (for a binding the program does
// not have, the ones it has). `program` starts the messages; `settings` is the settings file's
// full path.
struct CommandOutcome {
  int exitCode = 0;
  std::string out;
  std::string err;
  bool operator==(const CommandOutcome&) const = default;
};
CommandOutcome OutcomeOf(const RemoteAsk& ask, const ControlReply& reply, std::string_view program,
                         std::string_view settings);

// Exit status of a request that no running program took.
inline constexpr int kNoInstanceExitCode = 3;
