#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/Timer.h"
#include "text/Catalogue.h"

class FakeTimer;

// A millisecond clock that fires fake timers exactly on time, one handler at a time, the way
// a message loop delivers them; errors raised by handlers land in errorBoxes.
class SimulatedClock {
 public:
  std::uint64_t now() const { return now_; }
  void advanceTo(std::uint64_t time);
  void advanceBy(std::uint64_t milliseconds) { advanceTo(now_ + milliseconds); }

  std::vector<std::string> errorBoxes;
  // The language the boxes speak.
  std::function<Language()> language = [] { return Language::Japanese; };

 private:
  friend class FakeTimer;
  std::uint64_t now_ = 0;
  std::vector<FakeTimer*> timers_;
};

class FakeTimer : public Timer {
 public:
  explicit FakeTimer(SimulatedClock& clock) : clock_(clock) { clock_.timers_.push_back(this); }
  bool armed() const { return armed_; }
  bool refuseArm = false;
  // The first tick after each arming comes this late, as a busy system or a coarse timer
  // delivers it; the ticks after it keep its grid.
  std::uint32_t firstTickLate = 0;

 protected:
  bool arm(std::uint32_t interval) override;
  void disarm() override { armed_ = false; }

 private:
  friend class SimulatedClock;
  SimulatedClock& clock_;
  bool armed_ = false;
  std::uint32_t period_ = 0;
  std::uint64_t due_ = 0;
};
