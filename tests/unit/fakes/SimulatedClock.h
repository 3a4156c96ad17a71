#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ports/DeadlineTimer.h"
#include "ports/Timer.h"
#include "text/Catalogue.h"

class FakeTimer;
class FakeDeadlineTimer;

// A millisecond clock that fires fake timers exactly on time, one handler at a time, the way
// a message loop delivers them; errors raised by handlers land in errorBoxes.
class SimulatedClock {
 public:
  std::uint64_t now() const { return now_; }
  void advanceTo(std::uint64_t time);
  void advanceBy(std::uint64_t milliseconds) { advanceTo(now_ + milliseconds); }
  // The program is held up (stopped, suspended, starved) until then: nothing of it runs
  // meanwhile, and what came due comes when it goes on.
  void holdUp(std::uint64_t until) { now_ = std::max(now_, until); }

  std::vector<std::string> errorBoxes;
  // The language the boxes speak.
  std::function<Language()> language = [] { return Language::Japanese; };

 private:
  friend class FakeTimer;
  friend class FakeDeadlineTimer;
  std::uint64_t now_ = 0;
  std::vector<FakeTimer*> timers_;
  std::vector<FakeDeadlineTimer*> deadlines_;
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

// The system's deadline on the simulated clock: called at the first millisecond at or after
// its moment.
class FakeDeadlineTimer : public DeadlineTimer {
 public:
  explicit FakeDeadlineTimer(SimulatedClock& clock) : clock_(clock) {
    clock_.deadlines_.push_back(this);
  }
  std::int64_t now() const override { return static_cast<std::int64_t>(clock_.now()) * 1000; }
  void setFor(std::int64_t due) override {
    if (refuse) throw TimerUnavailableError();
    set_ = true;
    due_ = static_cast<std::uint64_t>((std::max<std::int64_t>(due, 0) + 999) / 1000) + late;
    due_ -= std::min<std::uint64_t>(due_, early);
    early = 0;
    ++sets;
  }
  void cancel() override { set_ = false; }
  bool set() const { return set_; }
  // How many times it was set: the system timer's work.
  int sets = 0;
  // Each call comes this late, as a busy system delivers it.
  std::uint32_t late = 0;
  // The next call comes this early, as a system that rounds may deliver it.
  std::uint32_t early = 0;
  // The system has no timer left to give.
  bool refuse = false;

 private:
  friend class SimulatedClock;
  SimulatedClock& clock_;
  bool set_ = false;
  std::uint64_t due_ = 0;
};
