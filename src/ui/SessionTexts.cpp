/*
 * Turns the session's state into the window's texts and the tray icon's state and tip. The status
 * line and the tip both start from the run's own texts, then add what concerns the session as a
 * whole: bindings, dropped keys and where keys reach.
 */
#include "ui/SessionTexts.h"

#include "ui/TrayPresenter.h"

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

std::string StatusLine(const SessionState& state, Language language) {
  // Dropped keys take the whole line, so neither the run's state nor the count of bindings shows
  // meanwhile.
  if (state.keysDropped) return Say(Text::KeysDroppedStatus, language);
  const std::string status = RunStatus(state.window, language);
  const std::size_t others = state.bindingsRunning.size();
  // With two bindings running, " +2" follows the status; with none, nothing is added.
  return others ? status + " +" + std::to_string(others) : status;
}

RunState TrayState(const SessionState& state) {
  // Only a paused window gives way to a running binding; a waiting one stays waiting even while
  // bindings run.
  if (state.window.state == RunState::Paused && !state.bindingsRunning.empty()) {
    return RunState::Running;
  }
  return state.window.state;
}

std::string TrayTipText(const SessionState& state, Language language) {
  std::string tip = TrayTip(RunCaption(state.window.state, language), state.window.profile,
                            state.bindingsRunning);
  if (state.keysDropped) tip.append("\n").append(Say(Text::KeysDroppedStatus, language));
  if (const std::string notice = KeysReachNotice(state.keysReach, language); !notice.empty()) {
    tip.append("\n").append(notice);
  }
  return tip;
}

std::string KeysReachNotice(KeysReach reach, Language language) {
  return reach == KeysReach::XProgramsOnly ? Say(Text::KeysReachXOnly, language) : std::string();
}
