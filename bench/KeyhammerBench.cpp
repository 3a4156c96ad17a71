// Measures the Linux keyhammer on a virtual X display: rhythm against xdotool, detection
// latency, and footprint; or, with --soak, a long run at a 2 ms punch interval.
// Usage: keyhammer_bench PROGRAM OUTPUT_DIR [WINE_RHYTHM.tsv [WINE_DETECTION.tsv
//                        [FOOTPRINT_SECONDS]]]
//        keyhammer_bench --soak PROGRAM OUTPUT.md MINUTES
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <iostream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "BareWake.h"
#include "KeyhammerProcess.h"
#include "RhythmStats.h"
#include "XDisplayAccess.h"
#include "XKeyRecorder.h"

namespace fs = std::filesystem;

namespace {

constexpr int kCheckKey = 44;  // Print Screen
constexpr int kPunchKey = 65;  // A
Display* g_display;
XKeyRecorder* g_recorder;
std::string g_program;

unsigned Keycode(int virtualKey) {
  return XKeycodeOf(virtualKey);
}
void PressKey(int virtualKey, bool up) {
  PressKey(g_display, virtualKey, up);
}

// The program in a directory of its own with the given settings, until destroyed.
class Keyhammer {
 public:
  explicit Keyhammer(const std::string& conf)
      : dir_(fs::temp_directory_path() / ("keyhammer-bench-" + std::to_string(getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    std::ofstream(dir_ / "conf.ini") << conf;
    process_.emplace(g_display, g_program, dir_);
  }
  ~Keyhammer() {
    process_->signal(SIGTERM);
    process_->exited(5000);
    process_.reset();
    fs::remove_all(dir_);
  }
  KeyhammerProcess& process() { return *process_; }
  bool running() const { return process_->caption() == "Keyhammer [連打中]"; }
  // Holds the check key for the time given; true when the run state switched.
  bool pressCheckKey(double holdMs) {
    const bool before = running();
    PressKey(kCheckKey, false);
    SleepMs(holdMs);
    PressKey(kCheckKey, true);
    return WaitFor([&] { return running() != before; }, 500);
  }

 private:
  fs::path dir_;
  std::optional<KeyhammerProcess> process_;
};

// A key's edges before a moment, on the server's clock: exact to the millisecond, free of the
// delay with which the server passes them on to the recorder.
std::vector<KeyEdge> EdgesOf(int virtualKey, double before) {
  std::vector<KeyEdge> edges;
  for (const auto& event : g_recorder->eventsOf({Keycode(virtualKey)})) {
    if (event.ms < before) edges.push_back({event.up, event.serverMs});
  }
  return edges;
}

std::vector<KeyEdge> PunchEdges(double before) {
  return EdgesOf(kPunchKey, before);
}

std::vector<KeyEdge> FirstHalves(std::vector<KeyEdge> edges, int halves) {
  if (static_cast<int>(edges.size()) > halves + 1)
    edges.resize(static_cast<std::size_t>(halves) + 1);
  return edges;
}

RhythmStats KeyhammerRhythm(int punchInterval, int halves) {
  // The default scan interval (80 ms) watches the check key meanwhile, as it does for users.
  Keyhammer app("[Main]\nChkCode=44\nPncCode=65\nPnchT=" + std::to_string(punchInterval) + "\n");
  g_recorder->clear();
  app.pressCheckKey(120);
  SleepMs((halves + 3) * punchInterval / 2.0 + 50);
  const double stop = NowMs();
  app.pressCheckKey(120);
  return MeasureRhythm(FirstHalves(PunchEdges(stop), halves), punchInterval);
}

RhythmStats XdotoolRhythm(int punchInterval, int halves) {
  g_recorder->clear();
  const std::string repeat = std::to_string(halves / 2 + 2);
  const std::string delay = std::to_string(punchInterval);
  const pid_t pid = fork();
  if (pid == 0) {
    execlp("xdotool", "xdotool", "key", "--repeat", repeat.c_str(), "--delay", delay.c_str(), "a",
           static_cast<char*>(nullptr));
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
  SleepMs(100);
  return MeasureRhythm(FirstHalves(PunchEdges(NowMs()), halves), punchInterval);
}

// A second peer: xte (xautomation) holds the key for P/2, then leaves it up for P/2, sleeping
// between its commands as xdotool does.
RhythmStats XteRhythm(int punchInterval, int halves) {
  g_recorder->clear();
  const std::string half = "usleep " + std::to_string(punchInterval * 1000 / 2);
  std::vector<std::string> commands;
  for (int cycle = 0; cycle < halves / 2 + 2; ++cycle) {
    for (const char* command : {"keydown a", "", "keyup a", ""}) {
      commands.push_back(*command ? command : half);
    }
  }
  std::vector<char*> argv{const_cast<char*>("xte")};
  for (std::string& command : commands) argv.push_back(command.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp("xte", argv.data());
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
  SleepMs(100);
  return MeasureRhythm(FirstHalves(PunchEdges(NowMs()), halves), punchInterval);
}

struct Latency {
  std::string seenBy;
  int presses = 0;
  int missed = 0;
  std::vector<double> samples;
};

// Presses of the check key held this long: how soon each starts a run (and the next stops
// it). Polled, a press must outlast a scan interval; seen from key events, 5 ms will do, with
// a scan interval of 2 s set to show that nothing polls.
Latency DetectionLatency(int scanInterval, bool instant, int presses) {
  Latency latency;
  latency.seenBy =
      instant ? "key events (scan 2000 ms set)" : "poll, " + std::to_string(scanInterval) + " ms";
  Keyhammer app(
      "[Main]\nChkCode=44\nPncCode=65\nScanT=" + std::to_string(instant ? 2000 : scanInterval) +
      "\nPnchT=2\n[Options]\nInstantCheck=" + (instant ? "1" : "0") + "\n");
  std::mt19937 random(12345);
  std::uniform_real_distribution<double> phase(0, instant ? 50 : scanInterval);
  const double hold = instant ? 5 : scanInterval + 20;
  // Between presses the key stays up longer than a scan interval, so a tick sees it up.
  const double gap = instant ? 50 : scanInterval + 30;
  for (int i = 0; i < presses; ++i) {
    SleepMs(gap + phase(random));
    g_recorder->clear();
    ++latency.presses;
    if (!app.pressCheckKey(hold)) {
      ++latency.missed;
      continue;
    }
    const auto checkKey = g_recorder->eventsOf({Keycode(kCheckKey)});
    const auto edges = PunchEdges(NowMs());
    if (!checkKey.empty() && !edges.empty()) {
      // The run starts one punch-timer interval (1 ms) before its first key-down.
      latency.samples.push_back(edges.front().ms - checkKey.front().serverMs - 1.0);
    }
    SleepMs(gap);
    if (!app.pressCheckKey(hold)) ++latency.missed;  // a lost stop leaves the run on
  }
  return latency;
}

// With hold: from the check key's release to the stop's key-up of a punch key held then (a
// 4 s punch interval holds it for the whole press), on the server's clock. The server's key map
// says when the key is down: XRecord may pass events on late while the program is quiet.
std::vector<double> HoldStopAfterRelease(bool instant, int rounds) {
  Keyhammer app(std::string("[Main]\nChkCode=44\nPncCode=65\nPnchT=4000\n[Options]\nHold=1\n") +
                "InstantCheck=" + (instant ? "1" : "0") + "\n");
  std::vector<double> delays;
  std::mt19937 random(321);
  std::uniform_real_distribution<double> phase(0, 80);
  const unsigned checkKey = Keycode(kCheckKey), punchKey = Keycode(kPunchKey);
  for (int round = 0; round < rounds; ++round) {
    g_recorder->clear();
    PressKey(kCheckKey, false);
    // Pressed 2 s after the start, held until the release.
    WaitFor([] { return KeyDown(g_display, kPunchKey); }, 3000);
    SleepMs(phase(random));
    PressKey(kCheckKey, true);
    WaitFor([] { return !KeyDown(g_display, kPunchKey); }, 1000);
    std::optional<XKeyRecorder::Event> released, letGo;
    WaitFor(
        [&] {
          released = g_recorder->firstUpOf(checkKey);
          letGo = g_recorder->firstUpOf(punchKey);
          return released && letGo;
        },
        3000);
    if (released && letGo) delays.push_back(letGo->serverMs - released->serverMs);
    SleepMs(200);
  }
  return delays;
}

// Killed while the punch key and three modifiers are down: how long until the server's key map
// shows every one of them up again, released by the guard.
std::vector<double> GuardReleaseAfterKill(int rounds) {
  std::vector<double> delays;
  const auto anyDown = [] {
    for (int key : {kPunchKey, 16, 17, 18}) {
      if (KeyDown(g_display, key)) return true;
    }
    return false;
  };
  for (int round = 0; round < rounds; ++round) {
    Keyhammer app("[Main]\nChkCode=44\nPncCode=65\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
    app.pressCheckKey(120);
    if (!WaitFor([] { return KeyDown(g_display, 18); }, 4000)) continue;
    const double killed = NowMs();
    app.process().signal(SIGKILL);
    if (WaitFor([&] { return !anyDown(); }, 2000)) delays.push_back(NowMs() - killed);
    app.process().exited(5000);
  }
  return delays;
}

#ifdef FRAME_GAME
// The frame game (bench/FrameGame.cpp), counting for as long as one tool's presses take.
class FrameGame {
 public:
  explicit FrameGame(double seconds) {
    const std::string command = std::string(FRAME_GAME) + " " + std::to_string(seconds);
    game_ = popen(command.c_str(), "r");
    char line[64] = {};
    ready_ = game_ && std::fgets(line, sizeof line, game_) && std::string(line) == "ready\n";
  }
  ~FrameGame() {
    if (game_) pclose(game_);
  }
  bool ready() const { return ready_; }
  // Once the game's time is up: the presses it saw.
  long seen() {
    char line[64] = {};
    return game_ && std::fgets(line, sizeof line, game_) ? std::atol(line) : -1;
  }

 private:
  FILE* game_ = nullptr;
  bool ready_ = false;
};

struct FrameRow {
  std::string tool;
  int interval;
  double pressMs;
  int sent;
  long seen;
};

constexpr int kFramePresses = 60;

FrameRow KeyhammerSeenByAGame(int interval, int pressTime) {
  // Started before the game, which then takes the keyboard.
  Keyhammer app("[Main]\nChkCode=44\nPncCode=65\nPnchT=" + std::to_string(interval) +
                "\n[Options]\nCount=" + std::to_string(kFramePresses) +
                "\nPressTime=" + std::to_string(pressTime) + "\n");
  FrameGame game(kFramePresses * interval / 1000.0 + 2);
  if (!game.ready()) return {"Keyhammer", interval, 0, 0, -1};
  app.pressCheckKey(120);
  return {pressTime ? "Keyhammer, PressTime " + std::to_string(pressTime) : "Keyhammer", interval,
          pressTime ? pressTime : interval / 2.0, kFramePresses, game.seen()};
}

FrameRow PeerSeenByAGame(const std::string& tool, int interval) {
  FrameGame game(kFramePresses * interval / 1000.0 + 3);
  if (!game.ready()) return {tool, interval, 0, 0, -1};
  std::vector<std::string> arguments;
  if (tool == "xdotool") {
    arguments = {"xdotool",  "key",
                 "--repeat", std::to_string(kFramePresses),
                 "--delay",  std::to_string(interval),
                 "a"};
  } else {
    arguments = {"xte"};
    const std::string half = "usleep " + std::to_string(interval * 1000 / 2);
    for (int press = 0; press < kFramePresses; ++press) {
      for (const std::string& command :
           {std::string("keydown a"), half, std::string("keyup a"), half}) {
        arguments.push_back(command);
      }
    }
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    execvp(argv[0], argv.data());
    _exit(127);
  }
  waitpid(pid, nullptr, 0);
  // Both hold each press for half the interval (xdotool for half its delay).
  return {tool, interval, interval / 2.0, kFramePresses, game.seen()};
}

std::vector<FrameRow> WhatAGameSees() {
  std::vector<FrameRow> rows;
  for (int interval : {20, 34, 40, 100}) {
    rows.push_back(KeyhammerSeenByAGame(interval, 0));
    rows.push_back(PeerSeenByAGame("xdotool", interval));
    rows.push_back(PeerSeenByAGame("xte", interval));
  }
  rows.push_back(KeyhammerSeenByAGame(40, 20));
  return rows;
}
#endif

struct Footprint {
  double wakeFloorCpuMsPerMin = 0;
  double fltkIdleCpuMsPerMin = 0;
  double pausedCpuMsPerMin = 0, running800CpuMsPerMin = 0, running20CpuMsPerMin = 0;
  double pausedInstantCpuMsPerMin = 0;
  double pausedWakeupsPerMin = 0, pausedInstantWakeupsPerMin = 0;
  double peakResidentMb = 0, startupMs = 0;
  std::uintmax_t executableBytes = 0;
};

double CpuPerMinute(Keyhammer& app, double seconds) {
  const double before = app.process().cpuMs();
  SleepMs(seconds * 1000);
  return (app.process().cpuMs() - before) * 60.0 / seconds;
}

// CPU and wakeups (voluntary context switches) per minute, over the same span.
std::pair<double, double> CpuAndWakeupsPerMinute(Keyhammer& app, double seconds) {
  const long wakeups = app.process().voluntarySwitches();
  const double cpu = CpuPerMinute(app, seconds);
  return {cpu, static_cast<double>(app.process().voluntarySwitches() - wakeups) * 60.0 / seconds};
}

double ProcessCpuMs(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/schedstat");
  double ns = 0;
  in >> ns;
  return ns / 1e6;
}

// What this machine charges a process that does nothing but wake every 80 ms: the floor under
// any program that polls at the default scan interval. With a program given, that program.
double WakeFloorCpuPerMinute(double seconds, const char* program = nullptr) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (program) {
      execl(program, program, static_cast<char*>(nullptr));
      _exit(127);
    }
    const timespec period{0, 80'000'000};
    for (;;) nanosleep(&period, nullptr);
  }
  SleepMs(500);
  const double before = ProcessCpuMs(pid);
  SleepMs(seconds * 1000);
  const double used = ProcessCpuMs(pid) - before;
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return used * 60.0 / seconds;
}

Footprint MeasureFootprint(double seconds) {
  Footprint footprint;
  footprint.wakeFloorCpuMsPerMin = WakeFloorCpuPerMinute(seconds);
  footprint.fltkIdleCpuMsPerMin = WakeFloorCpuPerMinute(seconds, FLTK_IDLE_TIMER);
  footprint.executableBytes = fs::file_size(g_program);
  {
    Keyhammer app("[Main]\nChkCode=44\nPncCode=65\n");
    footprint.startupMs = app.process().startupMs();
    std::tie(footprint.pausedCpuMsPerMin, footprint.pausedWakeupsPerMin) =
        CpuAndWakeupsPerMinute(app, seconds);
    app.pressCheckKey(120);
    footprint.running800CpuMsPerMin = CpuPerMinute(app, seconds);
    footprint.peakResidentMb = app.process().peakResidentMb();
  }
  {
    Keyhammer app("[Main]\nChkCode=44\nPncCode=65\n[Options]\nInstantCheck=1\n");
    SleepMs(500);
    std::tie(footprint.pausedInstantCpuMsPerMin, footprint.pausedInstantWakeupsPerMin) =
        CpuAndWakeupsPerMinute(app, seconds);
  }
  Keyhammer app("[Main]\nChkCode=44\nPncCode=65\nPnchT=20\n");
  app.pressCheckKey(120);
  footprint.running20CpuMsPerMin = CpuPerMinute(app, seconds);
  footprint.peakResidentMb = std::max(footprint.peakResidentMb, app.process().peakResidentMb());
  return footprint;
}

// Bindings side by side at P = 20 ms, each with its check key F1, F2, ... and punch key A, B,
// ..., started one after another: each run's rhythm on its own key. With `pausedSeconds`, also
// what they cost while every one is paused and their check keys are seen from key events: CPU
// (ms/min) and wakeups per minute.
struct BindingsRun {
  std::vector<RhythmStats> runs;
  std::pair<double, double> pausedInstant;
  // How late a bare thread of the bench, sleeping to a 10 ms grid while the runs went, woke up
  // (ms): the machine's own floor, which no program on it can beat.
  std::vector<double> bareWakeLateness;
};

BindingsRun BindingsRhythm(int bindings, int halves, double pausedSeconds) {
  constexpr int kInterval = 20, kFirstCheckKey = 112;
  const auto confWith = [&](const std::string& options) {
    std::string conf = "[Main]\nChkCode=44\nPncCode=145\n[Options]\nBindings=1\n" + options;
    for (int i = 0; i < bindings; ++i) {
      conf += "[Binding" + std::to_string(i + 1) +
              "]\nChkCode=" + std::to_string(kFirstCheckKey + i) +
              "\nPncCode=" + std::to_string(kPunchKey + i) +
              "\nPnchT=" + std::to_string(kInterval) + "\n";
    }
    return conf;
  };
  BindingsRun measured;
  if (pausedSeconds > 0) {
    Keyhammer app(confWith("InstantCheck=1\n"));
    SleepMs(500);
    measured.pausedInstant = CpuAndWakeupsPerMinute(app, pausedSeconds);
  }
  Keyhammer app(confWith(""));
  g_recorder->clear();
  const auto tap = [](int key) {
    PressKey(key, false);
    SleepMs(120);
    PressKey(key, true);
  };
  std::atomic<bool> stopBare = false;
  std::thread bare([&] { measured.bareWakeLateness = BareWakeLateness(stopBare); });
  for (int i = 0; i < bindings; ++i) tap(kFirstCheckKey + i);
  SleepMs((halves + 3) * kInterval / 2.0 + 50);
  const double stop = NowMs();
  stopBare = true;
  bare.join();
  for (int i = 0; i < bindings; ++i) tap(kFirstCheckKey + i);
  for (int i = 0; i < bindings; ++i) {
    measured.runs.push_back(
        MeasureRhythm(FirstHalves(EdgesOf(kPunchKey + i, stop), halves), kInterval));
  }
  return measured;
}

std::string Fixed(double value, int decimals = 2) {
  std::ostringstream text;
  text << std::fixed << std::setprecision(decimals) << value;
  return text.str();
}

// A long run at P = 2 ms: every key-down and key-up recorded must alternate, none may be lost
// against the run's own grid, and memory must stay flat.
int Soak(double minutes, const fs::path& output) {
  Keyhammer app("[Main]\nChkCode=44\nPncCode=65\nPnchT=2\n");
  g_recorder->clear();
  app.pressCheckKey(120);
  const double cpuStart = app.process().cpuMs();
  std::vector<double> resident;
  const double start = NowMs();
  while (NowMs() - start < minutes * 60000) {
    resident.push_back(app.process().residentMb());
    SleepMs(10000);
  }
  const double cpu = app.process().cpuMs() - cpuStart;
  const double elapsed = NowMs() - start;
  const double stop = NowMs();
  app.pressCheckKey(120);
  resident.push_back(app.process().residentMb());

  std::size_t edges = 0, outOfTurn = 0;
  double first = 0, last = 0;
  bool expectUp = false;
  for (const auto& event : g_recorder->eventsOf({Keycode(kPunchKey)})) {
    if (event.ms >= stop) break;
    if (edges == 0) first = event.serverMs;
    if (event.up != expectUp) ++outOfTurn;
    expectUp = !event.up;
    last = event.serverMs;
    ++edges;
  }
  // One edge per millisecond of the run's own span: a lost edge would leave the count short.
  const double expected = last - first + 1;
  std::ostringstream md;
  md << "| Measure | Value |\n|---|---|\n"
     << "| Run | " << Fixed(elapsed / 60000, 1) << " min at P = 2 ms |\n"
     << "| Key events recorded | " << edges << " (expected from the span: " << Fixed(expected, 0)
     << ") |\n"
     << "| Out of turn (two downs or two ups in a row) | " << outOfTurn << " |\n"
     << "| Resident memory, first / last / highest sample | " << Fixed(resident.front(), 1) << " / "
     << Fixed(resident.back(), 1) << " / "
     << Fixed(*std::max_element(resident.begin(), resident.end()), 1) << " MB |\n"
     << "| CPU while running | " << Fixed(100.0 * cpu / elapsed, 2) << " % of a core |\n";
  std::ofstream(output) << md.str();
  std::cout << md.str();
  const bool lost = static_cast<double>(edges) < expected;
  return outOfTurn == 0 && !lost ? 0 : 1;
}

// The rhythm runs: punch interval (ms) and half-cycles measured.
constexpr std::pair<int, int> kRhythmRuns[] = {{20, 200}, {50, 200}, {100, 100}, {800, 30}};
constexpr int kIntervals[] = {20, 50, 100, 800};

// The measurements of `make bench`; the output directory gets the table and the plot's data.
int Bench(const fs::path& output, const char* wineRhythm, const char* wineDetection,
          double footprintSeconds) {
  struct Row {
    std::string platform, tool;
    int interval;
    RhythmStats stats;
  };
  std::vector<Row> rows;
  for (auto [interval, halves] : kRhythmRuns) {
    rows.push_back({"Linux", "Keyhammer", interval, KeyhammerRhythm(interval, halves)});
    rows.push_back({"Linux", "xdotool", interval, XdotoolRhythm(interval, halves)});
    rows.push_back({"Linux", "xte", interval, XteRhythm(interval, halves)});
    std::fprintf(stderr, "rhythm %d ms measured\n", interval);
  }
  // 1,000 halves each: of 200, the p99 would be the third-worst half, one hiccup of the machine.
  const BindingsRun alone = BindingsRhythm(1, 1000, 0);
  const BindingsRun eight = BindingsRhythm(8, 1000, footprintSeconds);
  std::fprintf(stderr, "bindings measured\n");
  std::vector<Latency> latencies;
  for (int scan : {80, 10}) latencies.push_back(DetectionLatency(scan, false, 50));
  latencies.push_back(DetectionLatency(2000, true, 100));
  const std::vector<double> holdPolled = HoldStopAfterRelease(false, 20);
  const std::vector<double> holdInstant = HoldStopAfterRelease(true, 20);
  std::fprintf(stderr, "latency measured\n");
  const Footprint footprint = MeasureFootprint(footprintSeconds);
  const std::vector<double> guardRelease = GuardReleaseAfterKill(10);
  std::fprintf(stderr, "footprint and guard measured\n");
#ifdef FRAME_GAME
  const std::vector<FrameRow> frames = WhatAGameSees();
  std::fprintf(stderr, "frame game measured\n");
#endif

  std::ostringstream md;
  md << "### Rhythm (half-cycle error = |half-cycle - P/2|, ms)\n\n"
     << "| Platform | Tool | P (ms) | Halves | Mean period (ms) | Median error | p99 error | Max "
        "error | Drift (ms) |\n|---|---|---|---|---|---|---|---|---|\n";
  // The plots' data, one file per interval, one block per tool and platform in a fixed order
  // (Keyhammer, xdotool, xte on Linux, then Keyhammer.exe under Wine), so each keeps its colour.
  const auto dataFile = [&](const char* kind, int interval) {
    return std::ofstream(
        output / ("bench-" + std::string(kind) + "-" + std::to_string(interval) + ".dat"),
        std::ios::app);
  };
  for (int interval : kIntervals) {
    for (const char* kind : {"errors", "drift"}) {
      fs::remove(output / ("bench-" + std::string(kind) + "-" + std::to_string(interval) + ".dat"));
    }
  }
  const auto addRow = [&](const Row& row) {
    md << "| " << row.platform << " | " << row.tool << " | " << row.interval << " | "
       << row.stats.halves << " | " << Fixed(row.stats.meanPeriod) << " | "
       << Fixed(row.stats.medianError) << " | " << Fixed(row.stats.p99Error) << " | "
       << Fixed(row.stats.maxError) << " | " << Fixed(row.stats.drift) << " |\n";
    const std::string name = "\"" + row.tool + ", " + row.platform + "\"\n";
    std::ofstream errors = dataFile("errors", row.interval);
    errors << name;
    std::vector<double> sorted = row.stats.errors;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
      errors << (sorted.size() > 1 ? 100.0 * i / (sorted.size() - 1) : 0) << " " << sorted[i]
             << "\n";
    }
    errors << "\n\n";
    if (row.stats.gridOffsets.empty()) return;
    std::ofstream drift = dataFile("drift", row.interval);
    drift << name;
    for (const auto& [since, offset] : row.stats.gridOffsets) {
      drift << since / 1000.0 << " " << offset << "\n";
    }
    drift << "\n\n";
  };
  for (const Row& row : rows) addRow(row);
  if (wineRhythm && fs::exists(wineRhythm)) {
    // Rows measured under Wine: interval, halves, then the figures, tab-separated.
    std::ifstream wine(wineRhythm);
    std::string line;
    while (std::getline(wine, line)) {
      std::istringstream fields(line);
      Row row{"Windows (Wine)", "Keyhammer.exe", 0, {}};
      fields >> row.interval >> row.stats.halves >> row.stats.meanPeriod >> row.stats.medianError >>
          row.stats.p99Error >> row.stats.maxError >> row.stats.drift;
      double error;
      while (fields >> error) row.stats.errors.push_back(error);
      if (fields.eof() && row.interval > 0) addRow(row);
    }
  }
  md << "\n### Bindings side by side (Linux, P = 20 ms each, ms)\n\n"
     << "Each binding presses its own key on its own grid; all of them share one timer.\n\n"
     << "| Bindings running | Run | Halves | Mean period | Median error | p99 error | Max error | "
        "Drift |\n|---|---|---|---|---|---|---|---|\n";
  for (const BindingsRun* measured : {&alone, &eight}) {
    for (std::size_t i = 0; i < measured->runs.size(); ++i) {
      const RhythmStats& stats = measured->runs[i];
      md << "| " << measured->runs.size() << " | " << i + 1 << " | " << stats.halves << " | "
         << Fixed(stats.meanPeriod) << " | " << Fixed(stats.medianError) << " | "
         << Fixed(stats.p99Error) << " | " << Fixed(stats.maxError) << " | " << Fixed(stats.drift)
         << " |\n";
    }
  }
  const auto overOneMs = [](const std::vector<double>& lateness) {
    return std::count_if(lateness.begin(), lateness.end(), [](double ms) { return ms > 1; });
  };
  for (const BindingsRun* measured : {&alone, &eight}) {
    md << "\nWhile " << measured->runs.size()
       << (measured->runs.size() == 1 ? " binding ran" : " bindings ran")
       << ", a bare thread sleeping to a 10 ms grid woke late by p99 "
       << Fixed(Percentile(measured->bareWakeLateness, 0.99)) << " ms, at most "
       << Fixed(measured->bareWakeLateness.empty()
                    ? 0
                    : *std::max_element(measured->bareWakeLateness.begin(),
                                        measured->bareWakeLateness.end()))
       << " ms; " << overOneMs(measured->bareWakeLateness) << " of "
       << measured->bareWakeLateness.size() << " wake-ups over 1 ms late.\n";
  }
  md << "\nPaused, 8 bindings, check keys seen from key events: "
     << Fixed(eight.pausedInstant.first) << " ms/min of CPU, "
     << Fixed(eight.pausedInstant.second, 0) << " wakeups/min.\n";
  md << "\n### Detection latency (check-key press to run start, ms)\n\n"
     << "Polled, each press lasts the scan interval + 20 ms; seen from key events, 5 ms.\n\n"
     << "| Platform | Check key seen by | Presses | Missed | Median | p99 | Max "
        "|\n|---|---|---|---|---|---|---|\n";
  const auto addLatency = [&md](const char* platform, const Latency& latency) {
    md << "| " << platform << " | " << latency.seenBy << " | " << latency.presses << " | "
       << latency.missed << " | " << Fixed(Percentile(latency.samples, 0.5)) << " | "
       << Fixed(Percentile(latency.samples, 0.99)) << " | "
       << Fixed(Percentile(latency.samples, 1.0)) << " |\n";
  };
  for (const Latency& latency : latencies) addLatency("Linux", latency);
  if (wineDetection && fs::exists(wineDetection)) {
    // Rows measured under Wine: how seen, presses, missed, then every sample, tab-separated.
    std::ifstream wine(wineDetection);
    std::string line;
    while (std::getline(wine, line)) {
      std::istringstream fields(line);
      Latency latency;
      std::getline(fields, latency.seenBy, '\t');
      fields >> latency.presses >> latency.missed;
      double sample;
      while (fields >> sample) latency.samples.push_back(sample);
      if (latency.presses > 0) addLatency("Windows (Wine)", latency);
    }
  }
  md << "\n### Hold: from the check key's release to the run's last key-up (ms)\n\n"
     << "| Check key seen by | Releases | Median | p99 | Max |\n|---|---|---|---|---|\n";
  for (const auto& [seenBy, delays] :
       {std::pair{"poll, 80 ms", &holdPolled}, std::pair{"key events", &holdInstant}}) {
    md << "| " << seenBy << " | " << delays->size() << " | " << Fixed(Percentile(*delays, 0.5))
       << " | " << Fixed(Percentile(*delays, 0.99)) << " | " << Fixed(Percentile(*delays, 1.0))
       << " |\n";
  }
  md << "\n### Footprint (Linux)\n\n| Measure | Value |\n|---|---|\n"
     << "| Floor: a process that only wakes every 80 ms | " << Fixed(footprint.wakeFloorCpuMsPerMin)
     << " ms/min (" << Fixed(footprint.wakeFloorCpuMsPerMin / 600.0, 3) << " % of a core) |\n"
     << "| FLTK alone: a window with an empty 80 ms timeout | "
     << Fixed(footprint.fltkIdleCpuMsPerMin) << " ms/min ("
     << Fixed(footprint.fltkIdleCpuMsPerMin / 600.0, 3) << " % of a core) |\n"
     << "| CPU while paused (scan 80 ms) | " << Fixed(footprint.pausedCpuMsPerMin) << " ms/min ("
     << Fixed(footprint.pausedCpuMsPerMin / 600.0, 3) << " % of a core), "
     << Fixed(footprint.pausedWakeupsPerMin, 0) << " wakeups/min |\n"
     << "| CPU while paused (検出キーを即時に検出: key events) | "
     << Fixed(footprint.pausedInstantCpuMsPerMin) << " ms/min ("
     << Fixed(footprint.pausedInstantCpuMsPerMin / 600.0, 3) << " % of a core), "
     << Fixed(footprint.pausedInstantWakeupsPerMin, 0) << " wakeups/min |\n"
     << "| CPU while running, P = 800 ms | " << Fixed(footprint.running800CpuMsPerMin)
     << " ms/min (" << Fixed(footprint.running800CpuMsPerMin / 600.0, 3) << " %) |\n"
     << "| CPU while running, P = 20 ms | " << Fixed(footprint.running20CpuMsPerMin) << " ms/min ("
     << Fixed(footprint.running20CpuMsPerMin / 600.0, 3) << " %) |\n"
     << "| Peak resident memory | " << Fixed(footprint.peakResidentMb, 1) << " MB |\n"
     << "| Executable size | " << Fixed(footprint.executableBytes / 1024.0, 0) << " KiB |\n"
     << "| Start to window shown | " << Fixed(footprint.startupMs, 0) << " ms |\n"
     << "| Keys released after SIGKILL (the guard), " << guardRelease.size()
     << " kills: median / max | " << Fixed(Percentile(guardRelease, 0.5), 1) << " / "
     << Fixed(Percentile(guardRelease, 1.0), 1) << " ms |\n";
#ifdef FRAME_GAME
  md << "\n### What a 60 fps game sees\n\n"
     << "A game that reads the keyboard's state once a frame (bench/FrameGame.cpp: SDL2, "
        "`SDL_PumpEvents` and `SDL_GetKeyboardState` every 16.7 ms) sees a press only if the key "
        "is down at one of its frames: a press shorter than a frame can begin and end between "
        "two frames and vanish. How many of them vanish depends on how the rhythm beats against "
        "the frames; a press of a frame or more is always seen.\n\n"
     << "| Tool | P (ms) | Press (ms) | Sent | Seen | Seen (%) |\n|---|---|---|---|---|---|\n";
  for (const FrameRow& row : frames) {
    md << "| " << row.tool << " | " << row.interval << " | " << Fixed(row.pressMs, 0) << " | "
       << row.sent << " | " << row.seen << " | "
       << Fixed(row.sent ? 100.0 * static_cast<double>(row.seen) / row.sent : 0, 0) << " |\n";
  }
#endif
  std::ofstream(output / "bench-results.md") << md.str();
  std::cout << md.str();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const bool soak = argc == 5 && std::string(argv[1]) == "--soak";
  if (!soak && argc < 3) {
    std::fprintf(stderr,
                 "usage: keyhammer_bench PROGRAM OUTPUT_DIR [WINE_RHYTHM.tsv [WINE_DETECTION.tsv "
                 "[FOOTPRINT_SECONDS]]]\n"
                 "       keyhammer_bench --soak PROGRAM OUTPUT.md MINUTES\n");
    return 2;
  }
  g_program = fs::absolute(argv[soak ? 2 : 1]).string();
  XInitThreads();
  IgnoreErrorsAboutVanishedWindows();
  g_display = XOpenDisplay(nullptr);
  if (!g_display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XKeyRecorder recorder;
  g_recorder = &recorder;
  const int result =
      soak ? Soak(std::stod(argv[4]), argv[3])
           : Bench(argv[2], argc > 3 ? argv[3] : nullptr, argc > 4 ? argv[4] : nullptr,
                   argc > 5 ? std::stod(argv[5]) : 20.0);
  XCloseDisplay(g_display);
  return result;
}
