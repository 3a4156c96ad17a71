// The rhythm on a Wayland desktop (a headless sway with XWayland, started by run-bench.sh):
// Keyhammer's wlroots backend into a native program and into an X program, its X11 backend into
// the X program, its libei backend into an EIS server of the bench's own (as gamescope's would
// be), a shell loop of wtype into the native program beside them, and a bare thread's wake-up
// lateness as the floor. Writes a Markdown table.
// Usage: keyhammer_wayland_bench KEYHAMMER WORK_DIR RESULTS_MD SECONDS
#include <X11/Xlib.h>
#include <linux/input-event-codes.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../tests/wayland/WaylandDesktop.h"
#include "BareWake.h"
#include "KeyhammerProcess.h"
#include "RhythmStats.h"
#include "StandInEisServer.h"
#include "XKeyRecorder.h"

namespace fs = std::filesystem;

namespace {

constexpr double kInterval = 100;
constexpr unsigned kXReturn = 36;

pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& directory) {
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    if (chdir(directory.c_str()) != 0) _exit(127);
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  return child;
}

int Run(const std::vector<std::string>& arguments, const fs::path& directory) {
  int status = 0;
  waitpid(Spawn(arguments, directory), &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void End(pid_t group) {
  kill(-group, SIGTERM);
  waitpid(group, nullptr, 0);
}

struct Row {
  std::string what;
  RhythmStats stats;
};

// An X program in front: a plain window of the bench's own on XWayland.
class XProgram {
 public:
  explicit XProgram(Display* display) : display_(display) {
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 400, 300, 0, 0, 0);
    XStoreName(display, window_, "bench-x-program");
    XMapWindow(display, window_);
    XFlush(display);
  }
  ~XProgram() {
    XDestroyWindow(display_, window_);
    XFlush(display_);
  }
  bool focus() const {
    const auto focused = [this] {
      Window window = 0;
      int revert = 0;
      XGetInputFocus(display_, &window, &revert);
      return window == window_;
    };
    // Asked again until sway's window manager has taken the window and given it the keyboard.
    return WaitFor(
        [&] { return focused() || (Sway("[title=\"^bench-x-program$\"] focus") && focused()); });
  }

 private:
  Display* display_;
  Window window_;
};

// Keyhammer started in its folder, switched on by the command for `seconds`, then off.
template <typename Record>
std::vector<KeyEdge> KeyhammerRun(const std::string& keyhammer, const fs::path& folder,
                                  const std::vector<std::string>& input, double seconds,
                                  Record record) {
  std::ofstream(folder / "conf.ini") << "[Main]\nPnchT=" << kInterval << "\n";
  std::vector<std::string> start{keyhammer};
  start.insert(start.end(), input.begin(), input.end());
  const pid_t program = Spawn(start, folder);
  WaitFor([&] { return Run({keyhammer, "--status"}, folder) == 0; }, 10000);
  Run({keyhammer, "--start"}, folder);
  SleepMs(seconds * 1000);
  Run({keyhammer, "--stop"}, folder);
  SleepMs(300);
  End(program);
  return record();
}

// Every key the native program received: wtype uploads a keymap of its own, in which Return
// has another code.
std::vector<KeyEdge> NativeEdges(const NativeWindow& native) {
  std::vector<KeyEdge> edges;
  for (const NativeWindow::Event& event : native.events()) {
    if (event.kind == NativeWindow::Event::Kind::Key) edges.push_back({!event.down, event.ms});
  }
  return edges;
}

std::vector<KeyEdge> XEdges(const XKeyRecorder& recorder) {
  std::vector<KeyEdge> edges;
  for (const XKeyRecorder::Event& event : recorder.eventsOf({kXReturn})) {
    edges.push_back({event.up, event.serverMs});
  }
  return edges;
}

// Enter as it arrived at the EIS server.
std::vector<KeyEdge> EisEdges(const StandInEisServer& server) {
  std::vector<KeyEdge> edges;
  for (const StandInEisServer::Event& event : server.events()) {
    if (!event.button && event.code == KEY_ENTER) edges.push_back({event.up, event.ms});
  }
  return edges;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: %s KEYHAMMER WORK_DIR RESULTS_MD SECONDS\n", argv[0]);
    return 2;
  }
  const std::string keyhammer = argv[1];
  const fs::path work = argv[2];
  const double seconds = std::stod(argv[4]);
  Display* display = XOpenDisplay(nullptr);
  if (!display) return 1;

  // The user's keyboard, there all along as a physical one is: sway takes the keyboard focus
  // from every program when the last keyboard goes (each wtype's does), and gives it back only
  // when the focus moves.
  StandInKeyboard userKeyboard;
  std::atomic<bool> stop = false;
  std::vector<double> floor;
  std::thread bare([&] { floor = BareWakeLateness(stop); });
  std::vector<Row> rows;
  {
    NativeWindow native("native-bench");
    native.focus();
    rows.push_back({"Keyhammer, wlroots, into a native program",
                    MeasureRhythm(KeyhammerRun(keyhammer, work, {}, seconds,
                                               [&] { return NativeEdges(native); }),
                                  kInterval)});
    native.clear();
    // The usual script: wtype's own sleep holds the key, the shell's sleeps the rest.
    const pid_t loop =
        Spawn({"sh", "-c", "while :; do wtype -P Return -s 50 -p Return; sleep 0.05; done"}, work);
    SleepMs(seconds * 1000);
    End(loop);
    rows.push_back({"wtype in a shell loop (sleep 0.05 each side), into a native program",
                    MeasureRhythm(NativeEdges(native), kInterval)});
  }
  {
    XProgram xProgram(display);
    xProgram.focus();
    for (const auto& [what, input] :
         {std::pair<std::string, std::vector<std::string>>{
              "Keyhammer, wlroots, into an X program under XWayland", {}},
          {"Keyhammer, x11 (XTest), into an X program under XWayland", {"--input", "x11"}}}) {
      XKeyRecorder recorder;
      rows.push_back({what, MeasureRhythm(KeyhammerRun(keyhammer, work, input, seconds,
                                                       [&] { return XEdges(recorder); }),
                                          kInterval)});
    }
  }
  {
    const fs::path socket = work / "eis-bench";
    StandInEisServer server(socket);
    setenv("LIBEI_SOCKET", socket.c_str(), 1);
    rows.push_back({"Keyhammer, libei, into an EIS server (the bench's own, as gamescope's)",
                    MeasureRhythm(KeyhammerRun(keyhammer, work, {"--input", "libei"}, seconds,
                                               [&] { return EisEdges(server); }),
                                  kInterval)});
    unsetenv("LIBEI_SOCKET");
  }
  stop = true;
  bare.join();

  std::ofstream out(argv[3]);
  out << "| P = " << kInterval
      << " ms | half-cycles | mean period | median error | p99 error | max error | drift |\n"
      << "|---|---|---|---|---|---|---|\n";
  char line[256];
  for (const Row& row : rows) {
    std::snprintf(line, sizeof line, "| %s | %d | %.2f | %.2f | %.2f | %.2f | %.1f |\n",
                  row.what.c_str(), row.stats.halves, row.stats.meanPeriod, row.stats.medianError,
                  row.stats.p99Error, row.stats.maxError, row.stats.drift);
    out << line;
  }
  std::snprintf(line, sizeof line,
                "\nA bare thread of the bench sleeping to a 10 ms grid meanwhile woke late by a "
                "median of %.2f ms, p99 %.2f ms, max %.2f ms (%zu wake-ups): the floor.\n",
                Percentile(floor, 0.5), Percentile(floor, 0.99), Percentile(floor, 1.0),
                floor.size());
  out << line;
  XCloseDisplay(display);
  return 0;
}
