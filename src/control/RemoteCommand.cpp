/*
 * Translates the channel's report on a request into an exit status and the text to print. Failures
 * to reach a program are settled first; otherwise the answer's text is tried against each known
 * kind of reply, and whatever none of them recognises counts as no answer.
 */
#include "control/RemoteCommand.h"

#include "control/CommandLine.h"
#include "text/Concat.h"

CommandOutcome OutcomeOf(const RemoteAsk& ask, const ControlReply& reply, std::string_view program,
                         std::string_view settings) {
  switch (reply.outcome) {
    case ControlReply::Outcome::NoProgram:
      return {
          kNoInstanceExitCode, {}, Concat({program, ": no Keyhammer runs with ", settings, "\n"})};
    case ControlReply::Outcome::Stranger:
      return {kNoInstanceExitCode,
              {},
              Concat({program, ": the program that listens for ", settings,
                      " is not one of yours: nothing was sent\n"})};
    // Both go on to the text: an empty one matches no reply below and ends as "did not answer".
    case ControlReply::Outcome::NoAnswer:
    case ControlReply::Outcome::Answered:
      break;
  }
  // This and the next two replies must be tested before ReadRemoteReply, which knows only the
  // state words and would have them reported as no answer.
  if (reply.text == kBusyReply) {
    return {1,
            {},
            Concat({program, ": the Keyhammer that runs with ", settings,
                    " is busy with other requests: nothing was done\n"})};
  }
  if (IsBindingsOffReply(reply.text)) {
    return {kUsageExitCode,
            {},
            Concat({program, ": the Keyhammer that runs with ", settings,
                    " has its bindings off, so no binding '", ask.binding,
                    "' runs; turn on \"Use several bindings\" in its menu\n"})};
  }
  if (const auto bindings = ReadUnknownBindingReply(reply.text)) {
    std::string known;
    for (const std::string& name : *bindings) known += (known.empty() ? "" : ", ") + name;
    return {kUsageExitCode,
            {},
            Concat({program, ": the Keyhammer that runs with ", settings, " has no binding '",
                    ask.binding, "'; ",
                    known.empty() ? std::string("it has none") : "its bindings: " + known, "\n"})};
  }
  if (!ReadRemoteReply(reply.text)) {
    return {
        1, {}, Concat({program, ": the Keyhammer that runs with ", settings, " did not answer\n"})};
  }
  // The state already ends in a newline, so it is printed as it came; the other verbs succeed
  // silently.
  return {0, ask.verb == RemoteVerb::Query ? reply.text : std::string(), {}};
}
