// Measures the rhythm of Keyhammer.exe under Wine with a low-level keyboard hook, and how soon
// the check key starts a run, polled and seen from raw input.
// Usage: keyhammer_wine_bench KEYHAMMER_EXE WORK_DIR RHYTHM.tsv DETECTION.tsv [PRESSTIME.md
//        [BINDINGS.md]]
// Each rhythm line: interval, halves, mean period, median, p99 and max error, drift, then every
// half-cycle error; each detection line: how the check key is seen, presses, missed, then every
// latency (ms); tab-separated. The press-time row and the bindings' rows are rows of Markdown
// tables.
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "KeyRecorder.h"
#include "KeyhammerProcess.h"
#include "RhythmStats.h"

namespace fs = std::filesystem;

namespace {

// Starts the program with these settings, runs it for so long between two presses of the check
// key, closes it, and gives the moment of the stop, on the recorder's clock.
double RecordARun(const std::wstring& executable, const fs::path& dir, KeyRecorder& recorder,
                  const std::string& settings, double runMs) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "conf.ini") << "[Main]\nChkCode=44\nPncCode=65\nScanT=10\n" << settings;
  KeyhammerProcess app(executable, dir);
  // Wine answers GetAsyncKeyState from a cache up to 50 ms old for keys of other processes:
  // the press lasts longer than that and a scan interval.
  const auto press = [] {
    keybd_event(VK_SNAPSHOT, 0, 0, 0);
    Sleep(150);
    keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
  };
  recorder.clear();
  press();
  Sleep(static_cast<DWORD>(runMs));
  const double stop = KeyRecorder::Now();
  press();
  Sleep(100);
  app.closeAndWait();
  return stop;
}

RhythmStats Measure(const std::wstring& executable, const fs::path& dir, KeyRecorder& recorder,
                    int punchInterval, int halves) {
  const double stop =
      RecordARun(executable, dir, recorder, "PnchT=" + std::to_string(punchInterval) + "\n",
                 (halves + 3) * punchInterval / 2 + 50);
  std::vector<KeyEdge> edges;
  for (const auto& event : recorder.eventsOf({'A'})) {
    if (event.ms < stop && edges.size() < static_cast<std::size_t>(halves) + 1) {
      edges.push_back({event.up, event.ms});
    }
  }
  return MeasureRhythm(edges, punchInterval);
}

// Presses of 95 ms at P = 100 ms, where a late tick would merge a release into the next press:
// the median and the longest press, how many lasted over 96 ms, and the shortest release of so
// many cycles, as a table's row.
std::string PressTimeRow(const std::wstring& executable, const fs::path& dir, KeyRecorder& recorder,
                         int cycles) {
  const double stop = RecordARun(executable, dir, recorder, "PnchT=100\n[Options]\nPressTime=95\n",
                                 (cycles + 3) * 100 + 50);
  std::vector<double> presses;
  double shortestRelease = 1e9;
  const auto events = recorder.eventsOf({'A'});
  for (std::size_t i = 1; i < events.size() && events[i].ms < stop &&
                          presses.size() < static_cast<std::size_t>(cycles);
       ++i) {
    const double span = events[i].ms - events[i - 1].ms;
    if (events[i].up && !events[i - 1].up) {
      presses.push_back(span);
    } else if (!events[i].up && events[i - 1].up) {
      shortestRelease = std::min(shortestRelease, span);
    }
  }
  if (presses.empty()) return "| Windows (Wine) | 0 | | | | |\n";
  std::sort(presses.begin(), presses.end());
  const auto over = presses.end() - std::upper_bound(presses.begin(), presses.end(), 96.0);
  char row[200];
  std::snprintf(row, sizeof row, "| Windows (Wine) | %zu | %.1f | %.1f | %td | %.1f |\n",
                presses.size(), presses[presses.size() / 2], presses.back(), over, shortestRelease);
  return row;
}

// Bindings side by side at P = 20 ms, each with its check key F1, F2, ... and punch key A, B,
// ..., started one after another, as the Linux bench runs them: each run's rhythm on its own
// key, as rows of a Markdown table.
std::string BindingsRows(const std::wstring& executable, const fs::path& dir, KeyRecorder& recorder,
                         int bindings, int halves) {
  constexpr int kInterval = 20;
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string conf = "[Main]\nChkCode=44\nPncCode=145\n[Options]\nBindings=1\n";
  for (int i = 0; i < bindings; ++i) {
    conf += "[Binding" + std::to_string(i + 1) + "]\nChkCode=" + std::to_string(VK_F1 + i) +
            "\nPncCode=" + std::to_string('A' + i) + "\nPnchT=" + std::to_string(kInterval) + "\n";
  }
  std::ofstream(dir / "conf.ini") << conf;
  KeyhammerProcess app(executable, dir);
  // Each press outlasts Wine's 50 ms cache of other processes' key states and a scan.
  const auto tap = [](int key) {
    keybd_event(static_cast<BYTE>(key), 0, 0, 0);
    Sleep(150);
    keybd_event(static_cast<BYTE>(key), 0, KEYEVENTF_KEYUP, 0);
  };
  recorder.clear();
  for (int i = 0; i < bindings; ++i) tap(VK_F1 + i);
  Sleep(static_cast<DWORD>((halves + 3) * kInterval / 2 + 50));
  const double stop = KeyRecorder::Now();
  for (int i = 0; i < bindings; ++i) tap(VK_F1 + i);
  Sleep(100);
  app.closeAndWait();
  std::string rows;
  for (int i = 0; i < bindings; ++i) {
    std::vector<KeyEdge> edges;
    for (const auto& event : recorder.eventsOf({static_cast<DWORD>('A' + i)})) {
      if (event.ms < stop && edges.size() < static_cast<std::size_t>(halves) + 1) {
        edges.push_back({event.up, event.ms});
      }
    }
    const RhythmStats stats = MeasureRhythm(edges, kInterval);
    char row[200];
    std::snprintf(row, sizeof row, "| %d | %d | %d | %.2f | %.2f | %.2f | %.2f | %.2f |\n",
                  bindings, i + 1, stats.halves, stats.meanPeriod, stats.medianError,
                  stats.p99Error, stats.maxError, stats.drift);
    rows += row;
  }
  return rows;
}

struct Detection {
  std::string seenBy;
  int presses = 0, missed = 0;
  std::vector<double> samples;
  // From each press sent to the recorder's hook seeing it: the system's own part of the delay.
  std::vector<double> hookSamples;
};

// Both cores kept busy, as other programs keep a machine busy, while it lives.
class BusyCores {
 public:
  BusyCores() {
    for (auto& thread : threads_) {
      thread = std::thread([this] {
        while (!done_) {
        }
      });
    }
  }
  ~BusyCores() {
    done_ = true;
    for (auto& thread : threads_) thread.join();
  }

 private:
  std::atomic<bool> done_{false};
  std::thread threads_[2];
};

// Presses of the check key held this long, each starting a run (and the next stopping it):
// from the check key's down to the run's first key-down, less the 1 ms the run waits for it.
Detection MeasureDetection(const std::wstring& executable, const fs::path& dir,
                           KeyRecorder& recorder, bool instant, bool loaded, int presses) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "conf.ini") << "[Main]\nChkCode=44\nPncCode=65\nPnchT=2\nScanT="
                                  << (instant ? 2000 : 80)
                                  << "\n[Options]\nInstantCheck=" << (instant ? 1 : 0) << "\n";
  KeyhammerProcess app(executable, dir);
  Detection detection;
  detection.seenBy = instant ? "key events (scan 2000 ms set)" : "poll, 80 ms";
  if (loaded) detection.seenBy += ", both cores busy";
  std::optional<BusyCores> busy;
  if (loaded) busy.emplace();
  double sent = 0;
  // Polled, a press must outlast Wine's 50 ms cache of the key state and a scan interval.
  const DWORD hold = instant ? 5 : 180;
  const auto press = [&] {
    const std::wstring before = app.caption();
    sent = KeyRecorder::Now();
    keybd_event(VK_SNAPSHOT, 0, 0, 0);
    Sleep(hold);
    keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
    return WaitFor([&] { return app.caption() != before; }, 500);
  };
  for (int i = 0; i < presses; ++i) {
    Sleep(100 + static_cast<DWORD>(i * 37 % 80));
    recorder.clear();
    ++detection.presses;
    if (!press()) {
      ++detection.missed;
      continue;
    }
    Sleep(20);
    const auto check = recorder.eventsOf({VK_SNAPSHOT});
    const auto punch = recorder.eventsOf({'A'});
    if (!check.empty() && !punch.empty()) {
      detection.samples.push_back(punch.front().ms - check.front().ms - 1.0);
      detection.hookSamples.push_back(check.front().ms - sent);
    }
    Sleep(100);
    if (!press()) ++detection.missed;  // a lost stop leaves the run on
  }
  app.closeAndWait();
  return detection;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 5) {
    std::fprintf(stderr,
                 "usage: keyhammer_wine_bench KEYHAMMER_EXE WORK_DIR RHYTHM.tsv DETECTION.tsv "
                 "[PRESSTIME.md [BINDINGS.md]]\n");
    return 2;
  }
  KeyRecorder recorder;
  std::ofstream out{fs::path(argv[3])};
  // "-" for the rhythm's file: the detection alone, measured again after a change.
  const bool rhythm = std::wstring(argv[3]) != L"-";
  for (auto [interval, halves] : {std::pair{20, 200}, {50, 200}, {100, 100}, {800, 30}}) {
    if (!rhythm) break;
    const RhythmStats stats =
        Measure(argv[1], fs::path(argv[2]) / "bench", recorder, interval, halves);
    out << interval << '\t' << stats.halves << '\t' << stats.meanPeriod << '\t' << stats.medianError
        << '\t' << stats.p99Error << '\t' << stats.maxError << '\t' << stats.drift;
    for (double error : stats.errors) out << '\t' << error;
    out << '\n';
    std::fprintf(stderr, "wine rhythm %d ms measured\n", interval);
  }
  if (argc > 5) {
    std::ofstream{fs::path(argv[5])}
        << PressTimeRow(argv[1], fs::path(argv[2]) / "bench", recorder, 300);
    std::fprintf(stderr, "wine press time measured\n");
  }
  if (argc > 6) {
    std::ofstream bindings{fs::path(argv[6])};
    for (int count : {1, 8}) {
      bindings << BindingsRows(argv[1], fs::path(argv[2]) / "bench", recorder, count, 1000);
    }
    std::fprintf(stderr, "wine bindings measured\n");
  }
  std::ofstream detections{fs::path(argv[4])};
  for (const auto& [instant, loaded] : {std::pair{false, false}, {true, false}, {true, true}}) {
    const Detection detection =
        MeasureDetection(argv[1], fs::path(argv[2]) / "bench", recorder, instant, loaded, 50);
    detections << detection.seenBy << '\t' << detection.presses << '\t' << detection.missed;
    for (double sample : detection.samples) detections << '\t' << sample;
    detections << '\n';
    if (!instant) continue;
    // The row of the system's own part: the press sent, seen by the recorder's hook.
    detections << "the recorder's hook alone" << (loaded ? ", both cores busy" : "") << '\t'
               << detection.hookSamples.size() << "\t0";
    for (double sample : detection.hookSamples) detections << '\t' << sample;
    detections << '\n';
  }
  std::fprintf(stderr, "wine detection measured\n");
  return 0;
}
