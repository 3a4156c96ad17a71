#pragma once

#include <atomic>
#include <vector>

// Sleeps to each point of a 10 ms grid until `stop`, and returns how late each wake-up was
// (ms): the machine's own floor, which no program on it can beat.
std::vector<double> BareWakeLateness(const std::atomic<bool>& stop);
