#pragma once

#include <cstdint>

// Whether a guard that has ended while its program runs is started again: up to three times in
// a row. A guard that had lived a minute or more was not failing: the count starts over.
class GuardRestarts {
 public:
  // The guard ended after living this long; true when a new one is to be started.
  bool shouldRestart(std::uint64_t livedMs);

 private:
  int inARow_ = 0;
};

// What the program says, once, when it runs on without a guard.
inline constexpr const char* UnguardedMessage =
    "the key guard is not running: keys held when the program is killed stay down";
