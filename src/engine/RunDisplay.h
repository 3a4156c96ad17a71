#pragma once

#include <string>

#include "ports/RunState.h"

// What the window's run shows, as data: its state and, while it is on, the profile it takes.
// The window and the icon put it into words in the language of the moment.
struct RunShown {
  RunState state = RunState::Paused;
  std::string profile = {};
  bool operator==(const RunShown&) const = default;
};

// Where a run shows its state: the window's caption, status panel and indicator for the
// window's run; a binding's run tells only that it changed. Output only: a run never asks it
// for anything.
class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  virtual void showRun(const RunShown& shown) = 0;
  virtual void setIndicatorLit(bool lit) = 0;
  // A run has started, stopped, begun or ceased to wait, with what it shows already set.
  virtual void runStateChanged() = 0;
  // While runs are on: the window in front drops every key they send (its program runs above
  // this one), or no longer does.
  virtual void setKeysDropped(bool dropped) = 0;
};
