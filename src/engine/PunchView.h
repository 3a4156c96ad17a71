#pragma once

#include <cstdint>
#include <string>

#include "engine/ModifierSet.h"
#include "settings/Options.h"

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
  virtual void setScanTimerEnabled(bool enabled) = 0;
  // The release timer lets go of a press that lasts other than half a cycle: started at the
  // press, it fires once unless stopped.
  virtual void startReleaseTimer(std::uint32_t interval) = 0;
  virtual void stopReleaseTimer() = 0;
};
