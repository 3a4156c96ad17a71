#pragma once

#include <array>
#include <cstdint>

// How long before a due time a timer should wake, so that a short exact sleep can take it the
// rest of the way: as long as the latest of the system timer's signals lately came after the
// time it was set for. Where the system's timer is exact it stays near 0 and nothing sleeps;
// where it signals late (Wine keeps time-outs in whole milliseconds), the lead covers it. One
// signal held up by a busy machine counts only for the next few wakes, and never above the cap.
class WakeLead {
 public:
  static constexpr std::int64_t kCapMicros = 2000;
  static constexpr std::size_t kRemembered = 16;

  std::int64_t micros() const { return lead_; }
  // A signal came `lateMicros` after the time it was set for (early counts as 0).
  void woke(std::int64_t lateMicros);

 private:
  std::array<std::int64_t, kRemembered> late_{};
  std::size_t next_ = 0;
  std::int64_t lead_ = 0;
};
