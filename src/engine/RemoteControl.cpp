/*
 * Turns run commands and run states into one-line text messages and back, and derives a control
 * name from a settings path. Writers and readers share the same word tables, so what one side
 * writes the other accepts. RemoteAnswer joins them: it reads a request, has the callback act on
 * it and words the resulting state as the reply.
 */
#include "engine/RemoteControl.h"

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

// The word of a message: everything before its one newline, which ends it.
std::optional<std::string_view> WordOf(std::string_view message) {
  // The newline proves the message came whole: "stop\n" gives "stop", while "stop" and "stop\n\n"
  // are refused.
  if (message.size() > kRemoteMessageMax || !message.ends_with('\n')) return std::nullopt;
  message.remove_suffix(1);
  if (message.find('\n') != std::string_view::npos) return std::nullopt;
  return message;
}

}  // namespace

std::optional<RemoteVerb> RemoteVerbOf(std::string_view argument) {
  if (!argument.starts_with("--")) return std::nullopt;
  argument.remove_prefix(2);
  for (const auto& [verb, word] : kVerbs) {
    if (argument == word) return verb;
  }
  return std::nullopt;
}

std::string RemoteRequest(RemoteVerb verb) {
  for (const auto& [known, word] : kVerbs) {
    if (known == verb) return std::string(word) + "\n";
  }
  // Reached only for a verb missing from the table; WordOf refuses an empty message.
  return {};
}

std::optional<RemoteVerb> ReadRemoteRequest(std::string_view message) {
  const auto word = WordOf(message);
  if (!word) return std::nullopt;
  for (const auto& [verb, known] : kVerbs) {
    if (*word == known) return verb;
  }
  return std::nullopt;
}

std::string RemoteReply(RunState state) {
  for (const auto& [known, word] : kStates) {
    if (known == state) return std::string(word) + "\n";
  }
  return {};
}

std::optional<RunState> ReadRemoteReply(std::string_view message) {
  const auto word = WordOf(message);
  if (!word) return std::nullopt;
  for (const auto& [state, known] : kStates) {
    if (*word == known) return state;
  }
  return std::nullopt;
}

std::optional<std::string> RemoteAnswer(
    std::string_view message, const std::function<std::optional<RunState>(RemoteVerb)>& act) {
  const auto verb = ReadRemoteRequest(message);
  if (!verb) return std::nullopt;
  // Called only for a request that was understood; where it gives no state, there is no reply.
  const auto state = act(*verb);
  if (!state) return std::nullopt;
  return RemoteReply(*state);
}

std::string ControlName(std::string_view settingsPath) {
  // 64-bit FNV-1a over the path's bytes, so the same path spelled differently generally gives
  // another name.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : settingsPath) {
    // The cast stops a char above 127 from sign-extending into the upper bits.
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  // Sixteen zero-padded hex digits and the terminator.
  char digits[17];
  std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
  return std::string("keyhammer-") + digits;
}
