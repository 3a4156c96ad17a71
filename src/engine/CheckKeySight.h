#pragma once

// How the check key is seen. It only answers; the engine acts.
class CheckKeySight {
 public:
  virtual ~CheckKeySight() = default;
  // Whether the scan tick reads the check key's state.
  virtual bool pollsCheckKey() const = 0;
  // Whether the scan timer is to run now.
  virtual bool scanTicks(bool running, bool runFollowsWindow) const = 0;
};

// The poll: the scan tick reads the key state every scan interval, always; a press shorter
// than the interval may fall between two ticks.
class PolledSight : public CheckKeySight {
 public:
  bool pollsCheckKey() const override { return true; }
  bool scanTicks(bool, bool) const override { return true; }
};

// The system's key events tell of the key the moment it moves: nothing polls it, and nothing
// wakes the program while it is paused. Only a run that follows its window keeps the scan
// ticks, to look at the window in front between its punch ticks.
class EventSight : public CheckKeySight {
 public:
  bool pollsCheckKey() const override { return false; }
  bool scanTicks(bool running, bool runFollowsWindow) const override {
    return running && runFollowsWindow;
  }
};
