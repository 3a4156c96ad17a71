#pragma once

#include <string>
#include <utility>
#include <vector>

// What a recorder saw of one key: its key-downs and key-ups in order, in milliseconds.
struct KeyEdge {
  bool up;
  double ms;
};

struct RhythmStats {
  int halves = 0;          // half-cycles measured
  double meanPeriod = 0;   // mean time from one key-down to the next
  double medianError = 0;  // median |half-cycle - P/2|
  double p99Error = 0;     // 99th percentile |half-cycle - P/2|
  double maxError = 0;
  double drift = 0;            // last key-down against a grid started at the first one
  std::vector<double> errors;  // every |half-cycle - P/2|
  // Every edge against the ideal grid started at the first key-down: its time from that
  // key-down and how far it is from where the grid puts it (positive: late), in ms.
  std::vector<std::pair<double, double>> gridOffsets;
};

// The rhythm of a key pressed and released at punch interval P (one full cycle). Edges that do
// not alternate down, up, down ... are skipped up to the first key-down.
RhythmStats MeasureRhythm(const std::vector<KeyEdge>& edges, double punchInterval);

double Percentile(std::vector<double> values, double fraction);
