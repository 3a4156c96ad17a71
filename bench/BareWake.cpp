/*
 * Keeps one absolute deadline and moves it by a fixed step, so a late wake-up never shifts the
 * points after it.
 */
#include "BareWake.h"

#include <time.h>

std::vector<double> BareWakeLateness(const std::atomic<bool>& stop) {
  std::vector<double> lateness;
  timespec due{};
  clock_gettime(CLOCK_MONOTONIC, &due);
  while (!stop) {
    due.tv_nsec += 10'000'000;
    if (due.tv_nsec >= 1'000'000'000) {
      due.tv_nsec -= 1'000'000'000;
      ++due.tv_sec;
    }
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &due, nullptr);
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Across a second boundary the nanosecond part goes negative: 1 s and -999,000,000 ns give
    // 1000 - 999 = 1 ms.
    lateness.push_back(static_cast<double>(now.tv_sec - due.tv_sec) * 1e3 +
                       static_cast<double>(now.tv_nsec - due.tv_nsec) / 1e6);
  }
  return lateness;
}
