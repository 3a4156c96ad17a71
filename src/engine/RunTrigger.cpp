/*
 * Answers from its three arguments and keeps no state: the caller must store the returned latch
 * and pass it back at the next sight of the key.
 */
#include "engine/RunTrigger.h"

CheckKeyDecision ToggleTrigger::decide(bool down, bool latched, bool running) const {
  if (!down) return {RunChange::Unchanged, false};
  if (latched) return {RunChange::Unchanged, true};
  return {running ? RunChange::Stop : RunChange::Start, true};
}

CheckKeyDecision HoldTrigger::decide(bool down, bool latched, bool running) const {
  // A run started by a command has no latch, so seeing the key up leaves it running; a press then
  // sets the latch and its release stops the run.
  if (!down) return {running && latched ? RunChange::Stop : RunChange::Unchanged, false};
  if (!latched && !running) return {RunChange::Start, true};
  return {RunChange::Unchanged, true};
}
