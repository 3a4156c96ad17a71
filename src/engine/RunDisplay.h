#pragma once

#include <string>

// Where a run shows its state: the window's caption, status panel and indicator for the
// window's run; a binding's run tells only that it changed. Output only: a run never asks it
// for anything.
class RunDisplay {
 public:
  virtual ~RunDisplay() = default;
  virtual void setCaption(const std::string& text) = 0;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void setIndicatorLit(bool lit) = 0;
  // A run has started, stopped, begun or ceased to wait, with every text above already set.
  virtual void runStateChanged() = 0;
  // While runs are on: the window in front drops every key they send (its program runs above
  // this one), or no longer does.
  virtual void setKeysDropped(bool dropped) = 0;
};
