// What a scenario that every program shares needs of the program under test and of the desktop
// around it. Each suite has its driver: the Linux program on an X display, Keyhammer.exe under
// Wine, the Linux program on a Wayland desktop.
#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "settings/Options.h"
#include "ui/MainWindowLayout.h"

// A key or mouse button event as the desktop received it: its virtual-key code (Shift, Ctrl and
// Alt by their generic codes, whichever side; a button by its code, 1 left to 6 X2), down or up,
// when it arrived (ms, the driver's clock), and the system's own time of it where it has one
// (ms, for the gaps between events; else its arrival).
struct RecordedKey {
  int vk;
  bool up;
  double ms;
  double stampMs;
  // Whether it was injected (sent by a program), where the system tells.
  std::optional<bool> injected = std::nullopt;
};

// A command run to its end, as from a terminal in the test's folder.
struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// One started program, driven from outside.
class ProgramUnderTest {
 public:
  virtual ~ProgramUnderTest() = default;
  // Its window showed.
  virtual bool started() const = 0;
  virtual std::string caption() const = 0;
  // The status panel's text, where the driver can read it.
  virtual std::optional<std::string> status() const = 0;
  // Chooses a switch from the window's menu, as a user does with the keyboard; what shapes a
  // run is greyed while one is on.
  virtual void chooseOption(Option option, bool runOn = false) = 0;
  // Whether a control of the window shows this text now, laid out for the language (a control's
  // own text where the system keeps one; else what it draws).
  virtual bool shows(const layout::Control& control, Language language,
                     const std::string& text) const = 0;
  virtual bool errorBoxOpen() const = 0;
  // Asks it to close, as the window's close button does.
  virtual void requestClose() = 0;
  virtual bool exited(int timeoutMs) = 0;
  // Ends it at once; nothing of it runs on the way out.
  virtual void kill() = 0;
  // Holds the whole program up for a while and lets it go on, as a stop and a continue of the
  // process do (or a suspended machine, a starved system).
  virtual void holdUp(int ms) = 0;
  // How its guard ended once the program has (2: it released what the program held), where
  // the driver can tell.
  virtual std::optional<int> guardOutcome(int timeoutMs) = 0;
};

class ScenarioDriver {
 public:
  virtual ~ScenarioDriver() = default;
  // What the suite calls this system in a test's messages.
  virtual std::string name() const = 0;
  // Each test in a folder of its own, on a desktop as the suite keeps it between tests; at its
  // end, what outlived the test fails it (a guard that did not end with its program, say).
  virtual void beginTest() = 0;
  virtual void endTest() = 0;
  // The settings file in the test's folder, where the program starts; read back with "\n" line
  // endings.
  virtual void writeConf(const std::string& text) = 0;
  virtual std::string readConf() const = 0;
  virtual std::unique_ptr<ProgramUnderTest> start(
      const std::vector<std::string>& arguments = {}) = 0;
  // The program's command line run in the test's folder, or in another folder of its own.
  virtual CommandRun command(const std::vector<std::string>& arguments,
                             bool otherFolder = false) = 0;
  // What a command says where no program runs with the settings of that folder.
  virtual std::string noProgramMessage(bool otherFolder) const = 0;
  // The user's keyboard and mouse, by virtual-key code; the pointer, on the screen.
  virtual void press(int vk, bool up) = 0;
  virtual void movePointer(int x, int y) = 0;
  virtual bool isDown(int vk) const = 0;
  // What the desktop received of these keys and buttons since the test began, in order.
  virtual std::vector<RecordedKey> recorded(std::initializer_list<int> vks) const = 0;
  virtual double now() const = 0;
  // Whether the system passes on a release of a key that is up (X11 drops it).
  virtual bool passesReleasesOfUpKeys() const = 0;
  // How near a run's median cycle comes to its interval on the system's own clock (the server's
  // stamps of X11 are whole milliseconds; a hook's times under Wine come a little later).
  virtual double medianSlackMs() const = 0;
  // How far one event may read from its time on a loaded machine (the server's stamps of X11;
  // a hook's times under Wine).
  virtual double eventSlackMs() const = 0;
  // The bells the desktop has rung (the program's beeps) since the suite began; nothing where
  // the driver cannot hear them.
  virtual std::optional<int> bellsRung() const = 0;
  virtual void sleep(double ms) const = 0;
};

// The suite's driver, set by its main before the tests run.
ScenarioDriver& Driver();
void UseDriver(ScenarioDriver& driver);
