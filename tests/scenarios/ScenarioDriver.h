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

#include "control/RemoteCommand.h"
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

// The dialogs the program opens from its menu.
enum class Dialog { Details, Profiles };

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
  // Opens a dialog from the window's menu; true once it shows.
  virtual bool openDialog(Dialog dialog) = 0;
  virtual bool dialogOpen(Dialog dialog) const = 0;
  // A left click in the middle of a control of the open dialog.
  virtual void clickInDialog(Dialog dialog, const layout::Control& control) = 0;
  // Whether a field of the open dialog shows this text (none for an empty one).
  virtual bool dialogShows(Dialog dialog, const layout::Control& field,
                           const std::string& text) const = 0;
  virtual bool errorBoxOpen() const = 0;
  // Whether the open error box says this message (where the system draws it: that the box is
  // laid out for it); and its OK, pressed.
  virtual bool errorBoxSays(const std::string& message) const = 0;
  virtual void dismissErrorBox() = 0;
  // Asks it to close, as the window's close button does.
  virtual void requestClose() = 0;
  virtual bool exited(int timeoutMs) = 0;
  // What it exited with: its exit code, or on Linux 128 + the signal that ended it.
  virtual int exitCode() const = 0;
  // Ends it at once; nothing of it runs on the way out.
  virtual void kill() = 0;
  // Holds the whole program up for a while and lets it go on, as a stop and a continue of the
  // process do (or a suspended machine, a starved system).
  virtual void holdUp(int ms) = 0;
  // Kills its guard on its own, as a user's task manager may; true once another guard has taken
  // its place and the old one is gone.
  virtual bool killGuardAndAwaitAnother(int timeoutMs) = 0;
  // How its guard ended once the program has (2: it released what the program held), where
  // the driver can tell.
  virtual std::optional<int> guardOutcome(int timeoutMs) = 0;
};

// One way a run can end, as the system offers it: its name (a test case's), whether the program
// goes on, closes by its own path or dies, the exit code it then ends with (where the system
// gives one alike each time), and what brings it about.
struct RunEnding {
  enum class Kind { Stays, Closes, Dies };
  std::string name;
  Kind kind;
  std::optional<int> exitCode;
  std::function<void(ProgramUnderTest&)> end;
};

// Another program's window, as a game's would be.
class OtherProgram {
 public:
  virtual ~OtherProgram() = default;
  virtual bool running() const = 0;
  // Brought to the front, as a click on it or Alt+Tab does; true once it is.
  virtual bool bringToFront() const = 0;
};

// A client of the program's control channel that speaks to it straight, as any process of the
// user's may.
class ControlClient {
 public:
  virtual ~ControlClient() = default;
  // False once the program has closed the connection.
  virtual bool send(char byte) = 0;
  // Whether the program has written anything back.
  virtual bool answered() = 0;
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
  // The settings file made one that no write can replace (a folder stands in its place).
  virtual void blockConf() = 0;
  // The control channel of the program that runs with the test's settings, spoken to straight:
  // a whole message and the answer to it, or a connection left open.
  virtual ControlReply sendControl(const std::string& message) = 0;
  virtual std::unique_ptr<ControlClient> connectControl() = 0;
  // A program run from a file of the test's folder (its path there, without the ending the
  // system gives programs), its window of this class and title; and the name the system knows
  // that program by.
  virtual std::unique_ptr<OtherProgram> startOther(const std::string& file,
                                                   const std::string& windowClass,
                                                   const std::string& title) = 0;
  virtual std::string programName(const std::string& file) const = 0;
  // Every way this system offers for a run to end.
  virtual std::vector<RunEnding> endings() const = 0;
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

// Runs the suite's tests (the shared scenarios among them) with this driver, from its main.
int RunScenarios(ScenarioDriver& driver);
// The suite's driver.
ScenarioDriver& Driver();
