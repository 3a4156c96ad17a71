#pragma once

// What one sight of the check key does to the run.
enum class RunChange { Unchanged, Start, Stop };

struct CheckKeyDecision {
  RunChange change;
  bool latched;  // the latch once the change is made
};

// When a run starts and stops, from the check key as it is seen now (down or up), whether a
// press has already been acted on (the latch) and whether a run is on. It only answers; the
// engine makes the change.
class RunTrigger {
 public:
  virtual ~RunTrigger() = default;
  virtual CheckKeyDecision decide(bool down, bool latched, bool running) const = 0;
};

// A fresh press switches a run on or off; holding the key through many sights does nothing
// more, and the key must be seen up before the next press counts.
class ToggleTrigger : public RunTrigger {
 public:
  CheckKeyDecision decide(bool down, bool latched, bool running) const override;
};

// A fresh press starts a run; the first sight of the key up after it stops it. A run started
// without the key (a command, the icon's menu) has no press to end: the key's own press and
// release stop it.
class HoldTrigger : public RunTrigger {
 public:
  CheckKeyDecision decide(bool down, bool latched, bool running) const override;
};
