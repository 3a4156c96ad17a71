#pragma once

#include <X11/Xlib.h>
#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ui/MainWindowLayout.h"

// Waits until the condition holds, polling; false on timeout.
bool WaitFor(const std::function<bool()>& condition, double timeoutMs = 5000);
void SleepMs(double ms);
// Milliseconds on CLOCK_MONOTONIC.
double NowMs();

// The real program, started in a directory of its own and used from outside: its window is
// found by name, the user's mouse and keys are XTest events. Killed at the end if it is still
// running.
class KeyhammerProcess {
 public:
  // The environment's values are set for the program alone.
  KeyhammerProcess(Display* display, const std::string& program,
                   const std::filesystem::path& directory,
                   const std::vector<std::string>& arguments = {},
                   const std::vector<std::pair<std::string, std::string>>& environment = {});
  ~KeyhammerProcess();
  KeyhammerProcess(const KeyhammerProcess&) = delete;
  KeyhammerProcess& operator=(const KeyhammerProcess&) = delete;

  bool started() const { return window_.has_value(); }
  Window window() const { return *window_; }
  std::string caption() const;
  // Start to window shown.
  double startupMs() const { return startupMs_; }

  // Where the window's client area is on the screen, and how big.
  XRectangle geometry() const;
  // A left click in the middle of a control.
  void click(const layout::Control& control);
  // A left press in the middle of a control, released after the pointer has moved by this much.
  void pressAndReleaseAway(const layout::Control& control, int dx, int dy);
  // Clicks into an edit box and replaces its text by typing.
  void retype(const layout::Control& control, const std::string& digits);
  // The check key as a user presses it: held until the caption shows the switch; false when
  // it did not within two seconds.
  bool pressCheckKey(int virtualKey = 44);

  void requestClose();
  void signal(int number);
  pid_t pid() const { return pid_; }
  bool exited(int timeoutMs);
  // How the process ended: its exit code, or 128 + the signal that killed it.
  int exitCode() const;

  // CPU time so far (all threads) and memory, from /proc.
  double cpuMs() const;
  double residentMb() const;
  double peakResidentMb() const;
  // Voluntary context switches so far: how often the program went to sleep and woke.
  long voluntarySwitches() const;

 private:
  double statusValue(const std::string& field) const;

  Display* display_;
  pid_t pid_;
  std::optional<Window> window_;
  double startupMs_ = 0;
  bool done_ = false;
  int status_ = 0;
};

// A tap of a key as a user makes it, 30 ms down.
void TapKey(Display* display, int virtualKey);
