#pragma once

#include <cstdint>
#include <string>

#include <vector>

#include "engine/ModifierSet.h"
#include "settings/Options.h"
#include "settings/Profiles.h"

// What the punch engine needs of the main window.
class PunchView {
 public:
  virtual ~PunchView() = default;
  virtual void setCaption(const std::string& text) = 0;
  virtual void setStatusText(const std::string& text) = 0;
  virtual void setIndicatorLit(bool lit) = 0;
  virtual ModifierSet modifiers() const = 0;
  // The options as they stand; a run takes them when it starts and keeps them to its end.
  virtual Options options() const = 0;
  // The punch timer's enabled state is the run state.
  virtual void setPunchTimerEnabled(bool enabled) = 0;
  virtual bool punchTimerEnabled() const = 0;
  virtual std::uint32_t punchTimerInterval() const = 0;
  // A run in a profile's program ticks at the profile's interval; the window's comes back
  // when the run stops.
  virtual void setPunchTimerInterval(std::uint32_t interval) = 0;
  // The per-program profiles as they stand; a run chooses among them when it starts.
  virtual const std::vector<Profile>& profiles() const = 0;
  virtual void setScanTimerEnabled(bool enabled) = 0;
  // The step timer times a press or release that falls between two punch ticks: started for
  // it, it fires once unless stopped.
  virtual void startStepTimer(std::uint32_t interval) = 0;
  virtual void stopStepTimer() = 0;
  // A run has started, stopped, begun or ceased to wait, with every text above already set:
  // what shows the state outside the window follows.
  virtual void runStateChanged() = 0;
};
