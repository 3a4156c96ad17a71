/*
 * Defines the one-line text protocol between a command and the running program, with a writer and
 * a reader for each message. Word tables shared by both directions keep the two in step. On the
 * serving side, bytes are gathered into a message, RemoteAnswer parses it, lets its callback act
 * and words the result; the asking side writes the request and reads the reply. Both must derive
 * the same place name from the settings path to meet.
 */
#include "control/RemoteControl.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

// Each word serves both as the option after "--" and as the word sent, so changing one changes the
// command line and the protocol together.
constexpr std::array<std::pair<RemoteVerb, std::string_view>, 4> kVerbs{{
    {RemoteVerb::Toggle, "toggle"},
    {RemoteVerb::Start, "start"},
    {RemoteVerb::Stop, "stop"},
    {RemoteVerb::Query, "status"},
}};

constexpr std::array<std::pair<RunState, std::string_view>, 3> kStates{{
    {RunState::Paused, "paused"},
    {RunState::Running, "running"},
    {RunState::Waiting, "waiting"},
}};

// The answers for a binding the program does not have, and for any while its bindings are off.
constexpr std::string_view kUnknownBinding = "unknown";
// Holds its newline because it is compared as a whole message; the word above has none, since
// names may follow it.
constexpr std::string_view kBindingsOff = "off\n";

template <typename Value, std::size_t N>
std::optional<Value> ValueOf(const std::array<std::pair<Value, std::string_view>, N>& words,
                             std::string_view word) {
  for (const auto& [value, known] : words) {
    if (word == known) return value;
  }
  return std::nullopt;
}

// A message: the value's word and a newline.
template <typename Value, std::size_t N>
std::string MessageOf(const std::array<std::pair<Value, std::string_view>, N>& words, Value value) {
  for (const auto& [known, word] : words) {
    if (known == value) return std::string(word) + "\n";
  }
  // A value without an entry gives an empty message. RemoteRequest counts on a final newline when
  // it inserts a name, so every verb needs its entry in the table.
  return {};
}

// The value a message names: everything before its one newline, which ends it, is the word.
template <typename Value, std::size_t N>
std::optional<Value> ReadMessage(const std::array<std::pair<Value, std::string_view>, N>& words,
                                 std::string_view message) {
  // The limit counts the newline. A second newline would stay in the word and match no entry.
  if (message.size() > kRemoteMessageMax || !message.ends_with('\n')) return std::nullopt;
  message.remove_suffix(1);
  return ValueOf(words, message);
}

}  // namespace

std::optional<RemoteVerb> RemoteVerbOf(std::string_view argument) {
  if (!argument.starts_with("--")) return std::nullopt;
  return ValueOf(kVerbs, argument.substr(2));
}

std::string RemoteRequest(const RemoteAsk& ask) {
  std::string request = MessageOf(kVerbs, ask.verb);
  // Goes in just before the newline: "toggle\n" has 7 bytes, so " Attack" is inserted at 6 and
  // gives "toggle Attack\n".
  if (!ask.binding.empty()) request.insert(request.size() - 1, " " + ask.binding);
  return request;
}

std::optional<RemoteAsk> ReadRemoteRequest(std::string_view message) {
  // Only the first space separates, so a name may hold spaces itself.
  const std::size_t space = message.find(' ');
  if (space == std::string_view::npos) {
    const auto verb = ReadMessage(kVerbs, message);
    if (!verb) return std::nullopt;
    return RemoteAsk{*verb, {}};
  }
  if (message.size() > kRemoteMessageMax || !message.ends_with('\n')) return std::nullopt;
  const auto verb = ValueOf(kVerbs, message.substr(0, space));
  // Leaves out the space and the newline: "start My key\n" has 13 bytes with the space at 5, so
  // the name takes 6. The final newline lies after the space, so the length cannot go below zero;
  // "start \n" gives 0 and is refused as empty.
  std::string_view name = message.substr(space + 1, message.size() - space - 2);
  // One line: a name holds no line break, and no NUL, which no settings file holds either.
  if (!verb || name.empty() || name.find_first_of(std::string_view("\n\r\0", 3)) != name.npos) {
    return std::nullopt;
  }
  return RemoteAsk{*verb, std::string(name)};
}

std::string RemoteReply(const RemoteResult& result) {
  if (result.state) return MessageOf(kStates, *result.state);
  if (result.bindingsOff) return std::string(kBindingsOff);
  std::string reply = std::string(kUnknownBinding);
  for (const std::string& name : result.bindings) {
    // Counts the tab before the name and the final newline: after "unknown" a name of 247 bytes
    // just fits in 256. The first name that does not fit ends the list, even if a later one is
    // shorter.
    if (reply.size() + 1 + name.size() + 1 > kRemoteMessageMax) break;
    reply += "\t" + name;
  }
  return reply + "\n";
}

std::optional<RunState> ReadRemoteReply(std::string_view message) {
  return ReadMessage(kStates, message);
}

// "unknown\n" gives an empty list, which means the program has no bindings, while nothing at all
// means another kind of message.
std::optional<std::vector<std::string>> ReadUnknownBindingReply(std::string_view message) {
  if (message.size() > kRemoteMessageMax || !message.ends_with('\n')) return std::nullopt;
  message.remove_suffix(1);
  if (!message.starts_with(kUnknownBinding)) return std::nullopt;
  message.remove_prefix(kUnknownBinding.size());
  std::vector<std::string> names;
  while (!message.empty()) {
    if (message.front() != '\t') return std::nullopt;
    message.remove_prefix(1);
    // The last name has no tab after it, so find gives npos and min cuts it to the end.
    const std::size_t end = std::min(message.find('\t'), message.size());
    names.emplace_back(message.substr(0, end));
    message.remove_prefix(end);
  }
  return names;
}

bool IsBindingsOffReply(std::string_view message) {
  return message == kBindingsOff;
}

std::optional<std::string> RemoteAnswer(
    std::string_view message,
    const std::function<std::optional<RemoteResult>(const RemoteAsk&)>& act) {
  const auto ask = ReadRemoteRequest(message);
  if (!ask) return std::nullopt;
  // Runs only for a well-formed request, so a malformed message changes nothing.
  const auto result = act(*ask);
  if (!result) return std::nullopt;
  return RemoteReply(*result);
}

bool MessageGathering::take(std::string_view bytes) {
  for (const char c : bytes) {
    if (whole_) break;
    message_ += c;
    // With the limit at 256, the 257th byte ends the gathering and the readers then refuse the
    // message by its size. Bytes after the newline are dropped.
    whole_ = c == '\n' || message_.size() > longest_;
  }
  return whole_;
}

std::string ControlName(std::string_view settingsPath) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : settingsPath) {
    // Without the cast, a byte above 127 would be sign-extended where char is signed and would
    // change the upper bits of the hash.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen padded digits and the terminating NUL.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("keyhammer-") + digits;
}
