/*
 * Puts a run's state into words in the chosen language: paused and waiting have fixed texts, while
 * a running status gains a colon and the profile's name when there is one.
 */
#include "ui/RunTexts.h"

std::string RunCaption(RunState state, Language language) {
  return Say(state == RunState::Paused ? Text::PausedCaption : Text::RunningCaption, language);
}

std::string RunStatus(const RunShown& shown, Language language) {
  switch (shown.state) {
    case RunState::Paused:
      return Say(Text::PausedStatus, language);
    case RunState::Waiting:
      return Say(Text::WaitingStatus, language);
    case RunState::Running:
      break;
  }
  std::string status = Say(Text::RunningStatus, language);
  if (!shown.profile.empty()) status.append(": ").append(shown.profile);
  return status;
}
