/*
 * Turns one key's edges into timing figures: a single pass collects half-cycle errors, grid
 * offsets and key-downs, from which the percentiles, mean period and drift are then worked out.
 */
#include "RhythmStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

// Sorts its own copy, so the caller's errors keep their time order; fraction must lie within 0 to
// 1.
double Percentile(std::vector<double> values, double fraction) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double rank = fraction * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(std::floor(rank));
  // At fraction 1, below is already the last index, so the clamp keeps above in bounds.
  const auto above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (rank - static_cast<double>(below));
}

RhythmStats MeasureRhythm(const std::vector<KeyEdge>& edges, double punchInterval) {
  RhythmStats stats;
  // With no key-down the loop never runs and every figure stays 0.
  auto first = std::find_if(edges.begin(), edges.end(), [](const KeyEdge& e) { return !e.up; });
  std::vector<double> downs;
  const KeyEdge* previous = nullptr;
  for (auto edge = first; edge != edges.end(); ++edge) {
    if (previous && previous->up == edge->up) break;  // a lost edge ends the usable run
    if (previous) stats.errors.push_back(std::abs(edge->ms - previous->ms - punchInterval / 2));
    const double sinceFirst = edge->ms - first->ms;
    const auto index = static_cast<double>(edge - first);
    stats.gridOffsets.emplace_back(sinceFirst, sinceFirst - index * punchInterval / 2);
    if (!edge->up) downs.push_back(edge->ms);
    previous = &*edge;
  }
  stats.halves = static_cast<int>(stats.errors.size());
  if (downs.size() >= 2) {
    const double span = downs.back() - downs.front();
    const auto cycles = static_cast<double>(downs.size() - 1);
    stats.meanPeriod = span / cycles;
    // Downs at 0, 101 and 203 with P = 100 give a mean period of 101.5 and a drift of 3.
    stats.drift = span - cycles * punchInterval;
  }
  stats.medianError = Percentile(stats.errors, 0.5);
  stats.p99Error = Percentile(stats.errors, 0.99);
  stats.maxError =
      stats.errors.empty() ? 0 : *std::max_element(stats.errors.begin(), stats.errors.end());
  return stats;
}
