/*
 * Answers with the command's state or, without one, the binding names.
 */
#include "session/RemoteCommands.h"

RemoteResult CarryOut(Runs& runs, const RemoteAsk& ask) {
  if (const auto state = runs.command(ask.verb, ask.binding)) return {state, {}};
  return {std::nullopt, runs.bindingNames(), !runs.bindingsOn()};
}
