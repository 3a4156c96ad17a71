// Measures a varied rhythm on a virtual X display: Keyhammer at P = 100 ms with each variation,
// and beside it the usual way a user varies a peer's rhythm, a shell loop of `xdotool key` with
// a random sleep. Writes the table (bench-variation.md) and the gaps at 20 % for the histogram.
// Usage: keyhammer_variation_bench PROGRAM OUTPUT_DIR CYCLES
#include <X11/Xlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "KeyhammerProcess.h"
#include "XDisplayAccess.h"
#include "XKeyRecorder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCheckKey = 44;  // Print Screen
constexpr int kPunchKey = 65;  // A
constexpr double kCycle = 100;

// What one run's presses were, on the server's clock.
struct Variation {
  std::string tool;
  int jitter = 0;
  std::vector<double> gaps, held;
  double meanCycle = 0;
  // The presses' grid fitted over the run (least squares): its cycle against P, times the run.
  double drift = 0;
};

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (double value : values) sum += value;
  return values.empty() ? 0 : sum / static_cast<double>(values.size());
}

double StandardDeviation(const std::vector<double>& values) {
  const double mean = Mean(values);
  double sum = 0;
  for (double value : values) sum += (value - mean) * (value - mean);
  return values.size() < 2 ? 0 : std::sqrt(sum / static_cast<double>(values.size() - 1));
}

Variation Measure(const std::string& tool, int jitter,
                  const std::vector<XKeyRecorder::Event>& events, int cycles) {
  Variation variation{tool, jitter, {}, {}, 0, 0};
  std::vector<double> downs;
  for (std::size_t i = 0; i < events.size() && downs.size() <= static_cast<std::size_t>(cycles);
       ++i) {
    if (!events[i].up) {
      if (!downs.empty()) variation.gaps.push_back(events[i].serverMs - downs.back());
      downs.push_back(events[i].serverMs);
    } else if (i > 0 && !events[i - 1].up) {
      variation.held.push_back(events[i].serverMs - events[i - 1].serverMs);
    }
  }
  variation.meanCycle = Mean(variation.gaps);
  // Least squares: down(n) = a + b n.
  const double n = static_cast<double>(downs.size());
  double sumX = 0, sumY = 0, sumXY = 0, sumXX = 0;
  for (std::size_t i = 0; i < downs.size(); ++i) {
    const double x = static_cast<double>(i), y = downs[i] - downs.front();
    sumX += x, sumY += y, sumXY += x * y, sumXX += x * x;
  }
  const double slope = (n * sumXY - sumX * sumY) / (n * sumXX - sumX * sumX);
  variation.drift = (slope - kCycle) * (n - 1);
  return variation;
}

std::vector<XKeyRecorder::Event> PunchEvents(XKeyRecorder& recorder) {
  return recorder.eventsOf({XKeycodeOf(kPunchKey)});
}

Variation KeyhammerRun(Display* display, XKeyRecorder& recorder, const std::string& program,
                       int jitter, int cycles) {
  const fs::path dir =
      fs::temp_directory_path() / ("keyhammer-variation-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "conf.ini") << "[Main]\nChkCode=44\nPncCode=65\nPnchT=100\n[Options]\nJitter="
                                  << jitter << "\n";
  Variation variation;
  {
    KeyhammerProcess app(display, program, dir);
    recorder.clear();
    app.pressCheckKey(kCheckKey);
    WaitFor([&] { return PunchEvents(recorder).size() > static_cast<std::size_t>(2 * cycles + 4); },
            (cycles + 10) * kCycle);
    app.pressCheckKey(kCheckKey);
    SleepMs(200);
    variation = Measure("Keyhammer", jitter, PunchEvents(recorder), cycles);
    app.signal(SIGTERM);
    app.exited(5000);
  }
  fs::remove_all(dir);
  return variation;
}

// The peer: each press by `xdotool key`, then a sleep drawn from 80 to 120 ms, the spread of
// 20 % at P = 100 ms, as a user writes it.
Variation PeerRun(XKeyRecorder& recorder, int cycles) {
  recorder.clear();
  const std::string loop =
      "for i in $(seq " + std::to_string(cycles + 2) +
      "); do xdotool key a; sleep $(printf '0.%03d' $((80 + RANDOM % 41))); done";
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("bash", "bash", "-c", loop.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
  SleepMs(200);
  return Measure("xdotool key + random sleep (80-120 ms)", 20, PunchEvents(recorder), cycles);
}

std::string Fixed(double value, int decimals = 2) {
  std::ostringstream out;
  out.setf(std::ios::fixed);
  out.precision(decimals);
  out << value;
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: keyhammer_variation_bench PROGRAM OUTPUT_DIR CYCLES\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;
  XKeyRecorder recorder;
  const std::string program = argv[1];
  const fs::path output = argv[2];
  const int cycles = std::stoi(argv[3]);
  std::vector<Variation> runs;
  for (int jitter : {0, 10, 20, 40}) {
    runs.push_back(KeyhammerRun(display, recorder, program, jitter, cycles));
    std::fprintf(stderr, "variation %d %% measured\n", jitter);
  }
  runs.push_back(PeerRun(recorder, cycles));
  std::ostringstream md;
  md << "### Variation at P = 100 ms (server time stamps, ms)\n\n"
     << "| Tool | Variation (%) | Cycles | Mean cycle | Mean - P | Gaps: SD | Gaps: range | "
        "Presses: SD | Presses: range | Drift over the run |\n"
        "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const Variation& run : runs) {
    const auto [gapMin, gapMax] = std::minmax_element(run.gaps.begin(), run.gaps.end());
    const auto [heldMin, heldMax] = std::minmax_element(run.held.begin(), run.held.end());
    if (run.gaps.empty() || run.held.empty()) continue;
    md << "| " << run.tool << " | " << run.jitter << " | " << run.gaps.size() << " | "
       << Fixed(run.meanCycle) << " | " << Fixed(run.meanCycle - kCycle) << " | "
       << Fixed(StandardDeviation(run.gaps)) << " | " << Fixed(*gapMin, 0) << " to "
       << Fixed(*gapMax, 0) << " | " << Fixed(StandardDeviation(run.held)) << " | "
       << Fixed(*heldMin, 0) << " to " << Fixed(*heldMax, 0) << " | " << Fixed(run.drift, 1)
       << " |\n";
  }
  std::ofstream(output / "bench-variation.md") << md.str();
  // The gaps at 20 %: Keyhammer's, then the peer's, one block each.
  std::ofstream gaps(output / "bench-variation-gaps.dat");
  for (const Variation* run : {&runs[2], &runs[4]}) {
    gaps << "\"" << run->tool << "\"\n";
    for (double gap : run->gaps) gaps << gap << "\n";
    gaps << "\n\n";
  }
  std::fputs(md.str().c_str(), stdout);
  XCloseDisplay(display);
  return 0;
}
