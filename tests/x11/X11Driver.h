// What every end-to-end test of the Linux program shares: the display, the recorder, the
// program under test and the fixture that gives each test a folder of its own.
#pragma once

// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "KeyhammerProcess.h"
#include "XDisplayAccess.h"
#include "XKeyRecorder.h"
#include "ui/MainWindowLayout.h"

namespace fs = std::filesystem;

extern std::string g_program;
extern Display* g_display;
extern XKeyRecorder* g_recorder;

// A guard's exit status: the program had released everything, or it released what was left.
inline constexpr int kGuardNothingHeld = 0;
inline constexpr int kGuardReleased = 2;

// Two clicks within the double-click time (500 ms: no desktop publishes another here) are a
// double-click.
inline constexpr int kDoubleClickGapMs = 600;

// The program under test in this folder.
class Keyhammer : public KeyhammerProcess {
 public:
  explicit Keyhammer(const fs::path& directory, const std::vector<std::string>& arguments = {},
                     const std::vector<std::pair<std::string, std::string>>& environment = {})
      : KeyhammerProcess(g_display, g_program, directory, arguments, environment) {}
};

unsigned Keycode(int virtualKey);
void PressKey(int virtualKey, bool up);
bool KeyDown(int virtualKey);
void TapKey(int virtualKey);
std::optional<Window> FindWindow(const std::function<bool(const std::string&)>& nameMatches);
// The check key as a user presses it, held until the caption shows the switch.
void PressCheckKey(KeyhammerProcess& app, int virtualKey = 44);
// Where a window (a dialog) is on the screen, and a left click in the middle of its control.
XRectangle Geometry(Window window);
void ClickIn(Window window, const layout::Control& control);
// Whether the keys stay untouched for a while from now: the recorder hears of nothing.
bool NoKeyEventsFor(int ms, std::initializer_list<unsigned> keycodes);
// Whether the window's _NET_WM_STATE holds this state.
bool HasWindowState(Window window, const char* state);
// The settings file's keys and values, whatever their section.
std::map<std::string, std::string> ReadConf(const fs::path& file);
// The program's error box, if one is open.
std::optional<Window> ErrorBox();
// The processes whose parent is this one.
std::vector<pid_t> ChildrenOf(pid_t parent);
// Whether the process is stopped (job control), from its state in /proc.
bool IsStopped(pid_t process);

// The keys a run presses in the tests: Enter with Shift, Ctrl and Alt.
inline constexpr int kModifierKeys[] = {13, 16, 17, 18};
bool AnyModifierKeyDown();

// The program run to its end in a folder, as from a terminal there: its exit status and what it
// printed.
struct Ran {
  int status = -1;
  std::string out;
  std::string err;
};
Ran RunKeyhammer(const fs::path& directory, const std::vector<std::string>& arguments);
// Where the program that runs with the settings of this folder listens for requests, and a
// connection to it made straight, as any process of the user's may (-1 where it cannot be
// made; errno says why).
std::string ControlSocketOf(const fs::path& directory);
int ConnectToControlSocket(const fs::path& directory);

// What every suite on an X display does before its tests: the program under test, the display
// (from DISPLAY), and this driver as the subreaper of the guards. False where there is no
// display.
bool OpenX11Suite(const char* program);

// Each test in a folder of its own, the recorder cleared; at its end, every guard has ended with
// its program (one whose program was killed may have released keys), and the display is as it
// was before the test.
fs::path BeginX11Test();
void EndX11Test(const fs::path& dir, bool guardMayRelease);

class KeyhammerX11 : public ::testing::Test {
 protected:
  void SetUp() override;
  // Every guard has ended with its program, as it should have.
  void TearDown() override;

  void writeConf(const std::string& text);
  static void ClickButton(KeyhammerProcess& app);
  // Edit mode, an emptied punch interval, apply: the conversion error's box opens.
  static void ApplyAnEmptyInterval(KeyhammerProcess& app);
  // When the key went down, on the server's clock.
  static std::vector<double> DownTimes(unsigned keycode);
  std::string programErrors() const;

  fs::path dir_;
  // Only where the program is killed may its guard have had keys to release.
  bool guardMayRelease_ = false;
};

// A top-level window of another program, as a game's would be; or, given a _NET_WM_WINDOW_TYPE,
// a window of the desktop's shell (a dock, say).
class OtherWindow {
 public:
  explicit OtherWindow(const char* windowType = nullptr);
  ~OtherWindow() { destroy(); }
  OtherWindow(const OtherWindow&) = delete;
  OtherWindow& operator=(const OtherWindow&) = delete;
  Window handle() const { return window_; }
  // Takes the keyboard, as a click on it does where no window manager is running.
  void focus() const;
  void destroy();

 private:
  Window window_;
};

// A window of another program: a stand-in program (a game's part) run from a copy under the
// given file name, which makes the window itself with the given class (both parts of WM_CLASS)
// and title and names itself by _NET_WM_PID, as a toolkit names its program's windows.
// Sandboxed, it runs in a PID namespace of its own, as Flatpak and Proton games do: the number
// it names itself by is its number there, not the host's.
class ProgramWindow {
 public:
  ProgramWindow(const fs::path& file, const std::string& windowClass, const std::string& title,
                bool sandboxed = false);
  ~ProgramWindow();
  ProgramWindow(const ProgramWindow&) = delete;
  ProgramWindow& operator=(const ProgramWindow&) = delete;
  bool running() const { return window_ != 0; }
  Window handle() const { return window_; }
  // Takes the keyboard, as a click on it does where no window manager is running.
  void focus() const;

 private:
  pid_t process_ = -1;
  int input_ = -1;  // the program ends when its standard input closes
  Window window_ = 0;
};

// A window manager on the test display for one test (openbox): it frames the windows, keeps
// their state and names the active window. Gone with its scope; the properties it leaves on
// the root window stay, as they do when a desktop's window manager ends.
class WindowManager {
 public:
  WindowManager();
  ~WindowManager();
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;
  bool running() const { return running_; }
  // Asks for the window to be made active, as a task bar does.
  static void Activate(Window window);
  // Asks for the desktop to be shown (every window hidden, none active) or for the windows back.
  static void ShowDesktop(bool show);
  static Window ActiveWindow();

 private:
  std::filesystem::path config_;
  pid_t pid_;
  bool running_ = false;
};

// How many mapped windows bypass the window manager: a menu that opens adds one.
int OverrideRedirectWindows();

enum class MenuOpener { RightClick, MenuKey, ShiftF10 };
// Opens the options menu, moves down to an item (the greyed first one is passed over) and
// picks it with Enter.
void ChooseOption(KeyhammerProcess& app, MenuOpener opener, int downs);
// How far down the options menu's items are: the language and the icon after the other switches,
// then the items that open the details dialog and the per-program settings.
inline constexpr int kEnglishItemDowns = 7, kTrayItemDowns = 8, kQuietItemDowns = 9,
                     kBindingsItemDowns = 10, kDetailsItemDowns = 11, kProfilesItemDowns = 12,
                     kBindingsDialogItemDowns = 13;
