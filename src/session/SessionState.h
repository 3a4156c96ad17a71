#pragma once

#include <string>
#include <vector>

#include "engine/RunDisplay.h"

// Where the session's keys reach.
enum class KeysReach {
  Everywhere,
  // A Wayland desktop's keys that go through XWayland: its own programs never see them.
  XProgramsOnly,
};

// What the window and the icon show of the session, as data; each puts it into words in the
// language of the moment.
struct SessionState {
  // The window's run.
  RunShown window;
  // The bindings that run beside it, by name.
  std::vector<std::string> bindingsRunning;
  // While runs are on: the window in front drops every key they send (it runs above this
  // program).
  bool keysDropped = false;
  // The settings are being edited: the check keys are ignored meanwhile.
  bool editing = false;
  KeysReach keysReach = KeysReach::Everywhere;
  bool operator==(const SessionState&) const = default;
};

// What shows the session: told whenever the state changes, and of each press and release of the
// window's run (its indicator), which changes nothing else.
class SessionView {
 public:
  virtual ~SessionView() = default;
  virtual void stateChanged() = 0;
  virtual void setIndicatorLit(bool lit) = 0;
};
