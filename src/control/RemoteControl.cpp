#include "control/RemoteControl.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <utility>

namespace {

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
  return {};
}

// The value a message names: everything before its one newline, which ends it, is the word.
template <typename Value, std::size_t N>
std::optional<Value> ReadMessage(const std::array<std::pair<Value, std::string_view>, N>& words,
                                 std::string_view message) {
  if (message.size() > kRemoteMessageMax || !message.ends_with('\n')) return std::nullopt;
  message.remove_suffix(1);
  return ValueOf(words, message);
}

}  // namespace

std::optional<RemoteVerb> RemoteVerbOf(std::string_view argument) {
  if (!argument.starts_with("--")) return std::nullopt;
  return ValueOf(kVerbs, argument.substr(2));
}

std::string RemoteRequest(RemoteVerb verb) {
  return MessageOf(kVerbs, verb);
}

std::optional<RemoteVerb> ReadRemoteRequest(std::string_view message) {
  return ReadMessage(kVerbs, message);
}

std::string RemoteReply(RunState state) {
  return MessageOf(kStates, state);
}

std::optional<RunState> ReadRemoteReply(std::string_view message) {
  return ReadMessage(kStates, message);
}

std::optional<std::string> RemoteAnswer(
    std::string_view message, const std::function<std::optional<RunState>(RemoteVerb)>& act) {
  const auto verb = ReadRemoteRequest(message);
  if (!verb) return std::nullopt;
  const auto state = act(*verb);
  if (!state) return std::nullopt;
  return RemoteReply(*state);
}

bool MessageGathering::take(std::string_view bytes) {
  for (const char c : bytes) {
    if (whole_) break;
    message_ += c;
    whole_ = c == '\n' || message_.size() > longest_;
  }
  return whole_;
}

std::string ControlName(std::string_view settingsPath) {
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : settingsPath) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("keyhammer-") + digits;
}
