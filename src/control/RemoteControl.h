#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ports/RunState.h"

// Control of a running program from another process of the same user (a command bound to a
// key by the desktop, a stream deck): the requests, the answers and the name of the place where
// the program that uses a settings file listens.

// What a request asks: switch a run as the check key does, on, off, or only tell the state
// (--status).
using RemoteVerb = RunCommand;

// The verb of a command-line argument: --toggle, --start, --stop, --status.
std::optional<RemoteVerb> RemoteVerbOf(std::string_view argument);

// What a request asks, and of which run: a binding's by its name, the window's where none.
struct RemoteAsk {
  RemoteVerb verb = RemoteVerb::Query;
  std::string binding = {};
  bool operator==(const RemoteAsk&) const = default;
};

// A request as sent: the verb's word, a space and the binding's name where it names one, and a
// newline ("toggle\n", "start Attack\n").
std::string RemoteRequest(const RemoteAsk& ask);
// A request as read: exactly one verb's word, then a space and a name that is not empty where
// it names a binding, and its newline; anything else (garbage, another word, a longer message)
// is no request.
std::optional<RemoteAsk> ReadRemoteRequest(std::string_view message);

// What a request came to: the state after it; or, for a binding the program does not have,
// nothing, and the names of those it has, or that its bindings are off.
struct RemoteResult {
  std::optional<RunState> state = std::nullopt;
  std::vector<std::string> bindings = {};
  bool bindingsOff = false;
};

// The answer to a request: the state after it, as `--status` prints it ("running\n"); for a
// binding the program does not have, "unknown" and each name it has after a tab, as many as fit
// in a message, or "off" where its bindings are off.
std::string RemoteReply(const RemoteResult& result);
std::optional<RunState> ReadRemoteReply(std::string_view message);
// Whether the answer says the program's bindings are off.
bool IsBindingsOffReply(std::string_view message);
// The names an "unknown" answer gives; nothing for any other message.
std::optional<std::vector<std::string>> ReadUnknownBindingReply(std::string_view message);

// The answer to a message: what `act` made of the request (nothing where it failed), or
// nothing for a message that is no request.
std::optional<std::string> RemoteAnswer(
    std::string_view message,
    const std::function<std::optional<RemoteResult>(const RemoteAsk&)>& act);

// The answer of a program that gathers too many requests at once to take this one now.
inline constexpr std::string_view kBusyReply = "busy\n";

// No message is longer: a reader stops there.
inline constexpr std::size_t kRemoteMessageMax = 256;

// A message gathered as its bytes arrive, however they are split: whole at its newline, or at
// one byte beyond the longest (so that a longer one reads as too long); the sender's end makes
// what came the whole message.
class MessageGathering {
 public:
  explicit MessageGathering(std::size_t longest = kRemoteMessageMax) : longest_(longest) {}
  // Takes what fits of the bytes; true once the message is whole.
  bool take(std::string_view bytes);
  bool whole() const { return whole_; }
  void senderEnded() { whole_ = true; }
  const std::string& message() const { return message_; }

 private:
  std::size_t longest_;
  std::string message_;
  bool whole_ = false;
};

// A request must come whole within this time of the connection; a sender that is slower is
// dropped unanswered, so that no client holds the program.
inline constexpr int kRequestLimitMs = 500;
// How long a client waits for the program's answer in all: a run's beep may hold it a moment.
inline constexpr int kAnswerLimitMs = 5000;

// The name of the place where the program that uses this settings file (an absolute path)
// listens: "keyhammer-" and 16 hexadecimal digits of the path's FNV-1a hash.
std::string ControlName(std::string_view settingsPath);
