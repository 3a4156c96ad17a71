#pragma once

class Beeper {
 public:
  virtual ~Beeper() = default;
  // Plays the default system sound and returns at once.
  virtual void beep() = 0;
};
