/*
 * Starts a program in a child process and drives and measures it from outside: its window is found
 * by title, input goes through XTest, and figures come from /proc. The constructor returns once
 * the window is found or the wait runs out, so check started() before calls that use the window.
 * exited() reaps the child and keeps its status, which exitCode() then decodes, so call them in
 * that order.
 */
#include "KeyhammerProcess.h"

#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>

#include "XDisplayAccess.h"

namespace fs = std::filesystem;

double NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

void SleepMs(double ms) {
  std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(ms));
}

// The condition is tested before the clock, so a timeout of 0 still checks once; exited(0) relies
// on that.
bool WaitFor(const std::function<bool()>& condition, double timeoutMs) {
  const double end = NowMs() + timeoutMs;
  while (!condition()) {
    if (NowMs() > end) return false;
    SleepMs(2);
  }
  return true;
}

void TapKey(Display* display, int virtualKey) {
  PressKey(display, virtualKey, false);
  SleepMs(30);
  PressKey(display, virtualKey, true);
  SleepMs(30);
}

KeyhammerProcess::KeyhammerProcess(
    Display* display, const std::string& program, const fs::path& directory,
    const std::vector<std::string>& arguments,
    const std::vector<std::pair<std::string, std::string>>& environment)
    : display_(display) {
  const double start = NowMs();
  pid_ = fork();
  if (pid_ == 0) {
    for (const auto& [name, value] : environment) setenv(name.c_str(), value.c_str(), 1);
    // The directory changes before stderr.txt is opened, so the file lands there; a relative
    // program path would be resolved from there too. _exit skips the exit handlers and stdio
    // buffers copied from the parent.
    if (chdir(directory.c_str()) != 0) _exit(127);
    if (!freopen("stderr.txt", "w", stderr)) _exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  // A timeout is not reported here: window_ stays empty and started() returns false.
  WaitFor(
      [this] {
        window_ = FindTopLevelWindow(
            display_, [](const std::string& name) { return name.starts_with("Keyhammer ["); });
        return window_.has_value();
      },
      10000);
  startupMs_ = NowMs() - start;
}

KeyhammerProcess::~KeyhammerProcess() {
  if (!exited(0)) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string KeyhammerProcess::caption() const {
  return WindowName(display_, *window_);
}

XRectangle KeyhammerProcess::geometry() const {
  XWindowAttributes attributes;
  XGetWindowAttributes(display_, *window_, &attributes);
  int x = 0, y = 0;
  Window child;
  // The attributes' own x and y are relative to the parent, which may be a window manager's frame,
  // so the client origin is translated to the root window.
  XTranslateCoordinates(display_, *window_, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
  return {static_cast<short>(x), static_cast<short>(y),
          static_cast<unsigned short>(attributes.width),
          static_cast<unsigned short>(attributes.height)};
}

void KeyhammerProcess::click(const layout::Control& control) {
  pressAndReleaseAway(control, 0, 0);
}

void KeyhammerProcess::pressAndReleaseAway(const layout::Control& control, int dx, int dy) {
  const XRectangle origin = geometry();
  const layout::Box& box = control.box;
  // Control boxes are relative to the client area: origin 30, left 10 and width 21 give x = 30 +
  // 10 + 10 = 50.
  const int x = origin.x + box.left + box.width / 2, y = origin.y + box.top + box.height / 2;
  XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
  // Without the flush the request could sit in Xlib's buffer while the pause runs out.
  XFlush(display_);
  SleepMs(40);
  XTestFakeButtonEvent(display_, 1, True, CurrentTime);
  XFlush(display_);
  SleepMs(30);
  if (dx != 0 || dy != 0) {
    XTestFakeMotionEvent(display_, -1, x + dx, y + dy, CurrentTime);
    XFlush(display_);
    SleepMs(30);
  }
  XTestFakeButtonEvent(display_, 1, False, CurrentTime);
  XFlush(display_);
  SleepMs(80);
}

void KeyhammerProcess::retype(const layout::Control& control, const std::string& digits) {
  click(control);
  TapKey(display_, 35);                              // End
  // Twelve presses from the end empty a text of up to 12 characters.
  for (int i = 0; i < 12; ++i) TapKey(display_, 8);  // Back Space
  // The characters 0 to 9 have the same values as their virtual key codes.
  for (char digit : digits) TapKey(display_, digit);
}

bool KeyhammerProcess::pressCheckKey(int virtualKey) {
  const std::string before = caption();
  PressKey(display_, virtualKey, false);
  const bool seen = WaitFor([&] { return caption() != before; }, 2000);
  // Released on a timeout too, so no key stays down for the next step.
  PressKey(display_, virtualKey, true);
  return seen;
}

void KeyhammerProcess::requestClose() {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = *window_;
  event.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display_, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, *window_, False, NoEventMask, &event);
  XFlush(display_);
}

void KeyhammerProcess::signal(int number) {
  kill(pid_, number);
}

bool KeyhammerProcess::exited(int timeoutMs) {
  // A reaped child cannot be waited for again, so the result is remembered.
  if (done_) return true;
  return done_ = WaitFor([this] { return waitpid(pid_, &status_, WNOHANG) == pid_; }, timeoutMs);
}

int KeyhammerProcess::exitCode() const {
  // A process killed by SIGKILL (9) gives 137.
  return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
}

double KeyhammerProcess::cpuMs() const {
  double total = 0;
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task")) {
    std::ifstream in(task.path() / "schedstat");
    // Stays 0 if the thread ends before its file is read.
    double ns = 0;
    in >> ns;
    total += ns / 1e6;
  }
  return total;
}

double KeyhammerProcess::statusValue(const std::string& field) const {
  std::ifstream in("/proc/" + std::to_string(pid_) + "/status");
  std::string line;
  while (std::getline(in, line)) {
    // Matching from the line's start keeps voluntary_ctxt_switches: from matching the nonvoluntary
    // line. stod skips the leading blanks and stops before the unit, so 20480 kB reads as 20480,
    // or 20 MB in residentMb().
    if (line.starts_with(field)) return std::stod(line.substr(field.size()));
  }
  return 0;
}

double KeyhammerProcess::residentMb() const {
  return statusValue("VmRSS:") / 1024.0;
}

double KeyhammerProcess::peakResidentMb() const {
  return statusValue("VmHWM:") / 1024.0;
}

long KeyhammerProcess::voluntarySwitches() const {
  return static_cast<long>(statusValue("voluntary_ctxt_switches:"));
}
