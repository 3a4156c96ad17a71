// Measures the rhythm of Keyhammer.exe under Wine with a low-level keyboard hook.
// Usage: keyhammer_wine_bench KEYHAMMER_EXE WORK_DIR OUTPUT.tsv
// Each output line: interval, halves, mean period, median, p99 and max error, drift, then every
// half-cycle error, tab-separated.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "KeyRecorder.h"
#include "KeyhammerProcess.h"
#include "RhythmStats.h"

namespace fs = std::filesystem;

namespace {

RhythmStats Measure(const std::wstring& executable, const fs::path& dir, KeyRecorder& recorder,
                    int punchInterval, int halves) {
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "conf.ini") << "[Main]\nChkCode=44\nPncCode=65\nScanT=10\nPnchT="
                                  << punchInterval << "\n";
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
  Sleep(static_cast<DWORD>((halves + 3) * punchInterval / 2 + 50));
  const double stop = KeyRecorder::Now();
  press();
  Sleep(100);
  app.closeAndWait();
  std::vector<KeyEdge> edges;
  for (const auto& event : recorder.eventsOf({'A'})) {
    if (event.ms < stop && edges.size() < static_cast<std::size_t>(halves) + 1) {
      edges.push_back({event.up, event.ms});
    }
  }
  return MeasureRhythm(edges, punchInterval);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: keyhammer_wine_bench KEYHAMMER_EXE WORK_DIR OUTPUT.tsv\n");
    return 2;
  }
  KeyRecorder recorder;
  std::ofstream out{fs::path(argv[3])};
  for (auto [interval, halves] : {std::pair{20, 200}, {50, 200}, {100, 100}, {800, 30}}) {
    const RhythmStats stats =
        Measure(argv[1], fs::path(argv[2]) / "bench", recorder, interval, halves);
    out << interval << '\t' << stats.halves << '\t' << stats.meanPeriod << '\t' << stats.medianError
        << '\t' << stats.p99Error << '\t' << stats.maxError << '\t' << stats.drift;
    for (double error : stats.errors) out << '\t' << error;
    out << '\n';
    std::fprintf(stderr, "wine rhythm %d ms measured\n", interval);
  }
  return 0;
}
