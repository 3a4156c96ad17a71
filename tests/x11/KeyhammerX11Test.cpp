// GoogleTest before Xlib, whose macros (None, Bool) would break it.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include "XDisplayAccess.h"
#include "XKeyRecorder.h"
#include "ui/MainWindowLayout.h"

namespace fs = std::filesystem;

namespace {

std::string g_program;
Display* g_display;
XKeyRecorder* g_recorder;

// A guard's exit status: the program had released everything, or it released what was left.
constexpr int kGuardNothingHeld = 0;
constexpr int kGuardReleased = 2;

// Two clicks within the double-click time (500 ms: no desktop publishes another here) are a
// double-click.
constexpr int kDoubleClickGapMs = 600;

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

bool WaitFor(const std::function<bool()>& condition, int timeoutMs = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    SleepMs(5);
  }
  return true;
}

unsigned Keycode(int virtualKey) {
  return XKeycodeOf(virtualKey);
}
void PressKey(int virtualKey, bool up) {
  PressKey(g_display, virtualKey, up);
}
bool KeyDown(int virtualKey) {
  return KeyDown(g_display, virtualKey);
}
std::string WindowName(Window window) {
  return WindowName(g_display, window);
}
std::optional<Window> FindWindow(const std::function<bool(const std::string&)>& nameMatches) {
  return FindTopLevelWindow(g_display, nameMatches);
}

void TapKey(int virtualKey) {
  PressKey(virtualKey, false);
  SleepMs(30);
  PressKey(virtualKey, true);
  SleepMs(30);
}

// Whether the keys stay untouched for a while from now: the recorder hears of nothing.
bool NoKeyEventsFor(int ms, std::initializer_list<unsigned> keycodes) {
  g_recorder->clear();
  SleepMs(ms);
  return g_recorder->eventsOf(keycodes).empty();
}

// Whether the window's _NET_WM_STATE holds this state.
bool HasWindowState(Window window, const char* state) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  XGetWindowProperty(g_display, window, XInternAtom(g_display, "_NET_WM_STATE", False), 0, 16,
                     False, XA_ATOM, &type, &format, &count, &after, &data);
  if (!data) return false;
  const auto* atoms = reinterpret_cast<const unsigned long*>(data);
  const bool has =
      std::find(atoms, atoms + count, XInternAtom(g_display, state, False)) != atoms + count;
  XFree(data);
  return has;
}

std::map<std::string, std::string> ReadConf(const fs::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

// The real program, started in a directory of its own and used from outside: its window is
// found by name, the user's mouse and keys are XTest events.
class KeyhammerProcess {
 public:
  KeyhammerProcess(const fs::path& directory) {
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(directory.c_str()) != 0) _exit(127);
      if (!freopen("stderr.txt", "w", stderr)) _exit(127);
      execl(g_program.c_str(), g_program.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    WaitFor(
        [this] {
          window_ =
              FindWindow([](const std::string& name) { return name.starts_with("Keyhammer ["); });
          return window_.has_value();
        },
        10000);
    SleepMs(200);
  }
  ~KeyhammerProcess() {
    if (!exited(0)) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  bool started() const { return window_.has_value(); }
  Window window() const { return *window_; }
  std::string caption() const { return WindowName(*window_); }

  // Where the window's client area is on the screen, and how big.
  XRectangle geometry() const {
    XWindowAttributes attributes;
    XGetWindowAttributes(g_display, *window_, &attributes);
    int x = 0, y = 0;
    Window child;
    XTranslateCoordinates(g_display, *window_, DefaultRootWindow(g_display), 0, 0, &x, &y, &child);
    return {static_cast<short>(x), static_cast<short>(y),
            static_cast<unsigned short>(attributes.width),
            static_cast<unsigned short>(attributes.height)};
  }

  // A left click in the middle of a control.
  void click(const layout::Control& control) {
    const XRectangle origin = geometry();
    const layout::Box& box = control.box;
    XTestFakeMotionEvent(g_display, -1, origin.x + box.left + box.width / 2,
                         origin.y + box.top + box.height / 2, CurrentTime);
    XFlush(g_display);
    SleepMs(40);
    XTestFakeButtonEvent(g_display, 1, True, CurrentTime);
    XFlush(g_display);
    SleepMs(30);
    XTestFakeButtonEvent(g_display, 1, False, CurrentTime);
    XFlush(g_display);
    SleepMs(80);
  }

  // A left press in the middle of a control, released after the pointer has moved by this much.
  void pressAndReleaseAway(const layout::Control& control, int dx, int dy) {
    const XRectangle origin = geometry();
    const layout::Box& box = control.box;
    const int x = origin.x + box.left + box.width / 2, y = origin.y + box.top + box.height / 2;
    XTestFakeMotionEvent(g_display, -1, x, y, CurrentTime);
    XFlush(g_display);
    SleepMs(40);
    XTestFakeButtonEvent(g_display, 1, True, CurrentTime);
    XFlush(g_display);
    SleepMs(30);
    XTestFakeMotionEvent(g_display, -1, x + dx, y + dy, CurrentTime);
    XFlush(g_display);
    SleepMs(30);
    XTestFakeButtonEvent(g_display, 1, False, CurrentTime);
    XFlush(g_display);
    SleepMs(80);
  }

  // Clicks into an edit box and replaces its text by typing.
  void retype(const layout::Control& control, const std::string& digits) {
    click(control);
    TapKey(35);                              // End
    for (int i = 0; i < 12; ++i) TapKey(8);  // Back Space
    for (char digit : digits) TapKey(digit);
  }

  // The check key as a user presses it: held until the caption shows the switch.
  void pressCheckKey(int virtualKey = 44) {
    const std::string before = caption();
    PressKey(virtualKey, false);
    EXPECT_TRUE(WaitFor([&] { return caption() != before; }, 2000)) << "press not seen";
    PressKey(virtualKey, true);
  }

  void requestClose() {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = *window_;
    event.xclient.message_type = XInternAtom(g_display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(g_display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(g_display, *window_, False, NoEventMask, &event);
    XFlush(g_display);
  }

  void signal(int number) { kill(pid_, number); }

  pid_t pid() const { return pid_; }

  bool exited(int timeoutMs) {
    if (done_) return true;
    return done_ = WaitFor([this] { return waitpid(pid_, &status_, WNOHANG) == pid_; }, timeoutMs);
  }
  // How the process ended: its exit code, or 128 + the signal that killed it.
  int exitCode() const {
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : 128 + WTERMSIG(status_);
  }

 private:
  pid_t pid_;
  std::optional<Window> window_;
  bool done_ = false;
  int status_ = 0;
};

std::optional<Window> ErrorBox() {
  return FindWindow([](const std::string& name) { return name == "keyhammer"; });
}

class KeyhammerX11 : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("keyhammer-x11-" + std::to_string(getpid())) /
           ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    g_recorder->clear();
  }
  void TearDown() override {
    // This driver is the subreaper: a guard whose program has gone ends up as its child.
    std::vector<int> outcomes;
    const bool allGone = WaitFor(
        [&] {
          int status = 0;
          pid_t child;
          while ((child = waitpid(-1, &status, WNOHANG)) > 0) {
            outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
          }
          return child < 0 && errno == ECHILD;
        },
        1000);
    EXPECT_TRUE(allGone) << "a guard outlived its program";
    for (int outcome : outcomes) {
      EXPECT_TRUE(outcome == kGuardNothingHeld || (guardMayRelease_ && outcome == kGuardReleased))
          << "guard ended with " << outcome;
    }
    fs::remove_all(dir_.parent_path());
  }

  void writeConf(const std::string& text) { std::ofstream(dir_ / "conf.ini") << text; }

  static void ClickButton(KeyhammerProcess& app) {
    app.click(layout::lblBtn);
    SleepMs(kDoubleClickGapMs);
  }

  // Edit mode, an emptied punch interval, apply: the conversion error's box opens.
  static void ApplyAnEmptyInterval(KeyhammerProcess& app) {
    ClickButton(app);
    app.retype(layout::txtPunchTime, "");
    app.click(layout::lblBtn);
  }

  static std::vector<double> DownTimes(unsigned keycode) {
    std::vector<double> downs;
    for (const auto& event : g_recorder->eventsOf({keycode})) {
      if (!event.up) downs.push_back(event.ms);
    }
    return downs;
  }

  std::string programErrors() const {
    std::ifstream in(dir_ / "stderr.txt");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }

  fs::path dir_;
  // Only where the program is killed may its guard have had keys to release.
  bool guardMayRelease_ = false;
};

TEST_F(KeyhammerX11, FirstStartPausedAtTheCornerAndCloseWritesOnlyThePosition) {
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  const XRectangle geometry = app.geometry();
  EXPECT_EQ(geometry.x, 0);
  EXPECT_EQ(geometry.y, 0);
  EXPECT_EQ(geometry.width, layout::ClientWidth);
  EXPECT_EQ(geometry.height, layout::ClientHeight);
  EXPECT_FALSE(fs::exists(dir_ / "conf.ini")) << "reading must not create the file";
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_EQ(ReadConf(dir_ / "conf.ini"),
            (std::map<std::string, std::string>{{"Top", "0"}, {"Left", "0"}}));
}

// The desktop's Xft.dpi, as xrdb sets it: the layout and its fonts scale to it.
TEST_F(KeyhammerX11, WindowScalesToTheDesktopsDpi) {
  const Window root = DefaultRootWindow(g_display);
  const Atom resources = XInternAtom(g_display, "RESOURCE_MANAGER", False);
  const std::string database = "Xft.dpi:\t192\n";
  XChangeProperty(g_display, root, resources, XA_STRING, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(database.data()),
                  static_cast<int>(database.size()));
  XSync(g_display, False);
  {
    writeConf("[Main]\nTop=40\nLeft=30\n");
    KeyhammerProcess app(dir_);
    ASSERT_TRUE(app.started());
    const XRectangle geometry = app.geometry();
    EXPECT_EQ(geometry.width, 594);
    EXPECT_EQ(geometry.height, 146);
    EXPECT_EQ(geometry.x, 30) << "the stored position stays in screen pixels";
    EXPECT_EQ(geometry.y, 40);
  }
  XDeleteProperty(g_display, root, resources);
  XSync(g_display, False);
}

TEST_F(KeyhammerX11, StoredPositionIsWhereTheWindowOpens) {
  writeConf("[Main]\nTop=40\nLeft=30\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  EXPECT_EQ(app.geometry().x, 30);
  EXPECT_EQ(app.geometry().y, 40);
}

// A stored position off the screen opens the window on it; one where the window shows stays.
TEST_F(KeyhammerX11, StoredPositionOffTheScreenOpensOnIt) {
  struct Case {
    const char* conf;
    short x, y;
  };
  const Case cases[] = {
      {"[Main]\nTop=-32000\nLeft=-32000\n", 0, 0},
      {"[Main]\nTop=100\nLeft=5000\n", 1024 - layout::ClientWidth, 100},
      {"[Main]\nTop=10\nLeft=-100\n", -100, 10},
  };
  for (const Case& c : cases) {
    writeConf(c.conf);
    KeyhammerProcess app(dir_);
    ASSERT_TRUE(app.started());
    EXPECT_EQ(app.geometry().x, c.x) << c.conf;
    EXPECT_EQ(app.geometry().y, c.y) << c.conf;
    app.requestClose();
    ASSERT_TRUE(app.exited(5000));
  }
}

TEST_F(KeyhammerX11, ButtonActsOnAReleaseOverItAndTwoClicksAMomentApartAreTwo) {
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  app.pressAndReleaseAway(layout::lblBtn, -120, 0);
  SleepMs(kDoubleClickGapMs);
  PressKey(44, false);  // still in view mode: the check key works
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000))
      << "a press let go elsewhere acted";
  PressKey(44, true);
  SleepMs(300);
  app.pressCheckKey();
  SleepMs(kDoubleClickGapMs);

  // 設定, then 適用 0.7 s later: two clicks, so the settings are applied and written.
  app.click(layout::lblBtn);
  SleepMs(700);
  app.click(layout::lblBtn);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini").contains("ChkCode"); }, 2000))
      << "the second click was taken for a double-click";
}

// A settings manager that publishes Net/DoubleClickTime, as desktops do through XSETTINGS.
class XSettingsManager {
 public:
  explicit XSettingsManager(std::int32_t doubleClickMs) {
    window_ = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 0, 0, 1, 1, 0, 0, 0);
    std::string data = {0, 0, 0, 0};  // least significant byte first
    const auto number = [&data](std::uint32_t value, int bytes) {
      for (int i = 0; i < bytes; ++i) data += static_cast<char>(value >> (8 * i) & 0xff);
    };
    const std::string name = "Net/DoubleClickTime";
    number(1, 4);               // serial
    number(1, 4);               // one setting
    data += std::string{0, 0};  // an integer
    number(static_cast<std::uint32_t>(name.size()), 2);
    data += name;
    data.append((4 - name.size() % 4) % 4, '\0');
    number(0, 4);  // last change
    number(static_cast<std::uint32_t>(doubleClickMs), 4);
    const Atom settings = XInternAtom(g_display, "_XSETTINGS_SETTINGS", False);
    XChangeProperty(g_display, window_, settings, settings, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
    XSetSelectionOwner(g_display, XInternAtom(g_display, "_XSETTINGS_S0", False), window_,
                       CurrentTime);
    XSync(g_display, False);
  }
  ~XSettingsManager() {
    XDestroyWindow(g_display, window_);
    XSync(g_display, False);
  }
  XSettingsManager(const XSettingsManager&) = delete;
  XSettingsManager& operator=(const XSettingsManager&) = delete;

 private:
  Window window_;
};

// With the desktop's double-click time at 200 ms, two clicks 300 ms apart are two clicks;
// under the 500 ms default they would be a double-click.
TEST_F(KeyhammerX11, ButtonTakesTheDesktopsDoubleClickTime) {
  const XSettingsManager manager(200);
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  app.click(layout::lblBtn);
  SleepMs(300);
  app.click(layout::lblBtn);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini").contains("ChkCode"); }, 2000))
      << "the second click was taken for a double-click";
}

TEST_F(KeyhammerX11, DefaultRunPressesEnterEvery400MsAndTheStopReleasesIt) {
  writeConf("[Main]\nPShift=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  const double pressed = XKeyRecorder::Now();
  app.pressCheckKey();
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  SleepMs(2100);
  app.pressCheckKey();
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  SleepMs(300);

  const unsigned enter = Keycode(13), shift = Keycode(16);
  const auto events = g_recorder->eventsOf({enter, shift});
  ASSERT_GE(events.size(), 10u);
  // Enter goes down first, then Shift; Enter comes up first, then Shift.
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].keycode, enter) << i;
    EXPECT_EQ(events[i + 1].keycode, shift) << i;
    EXPECT_EQ(events[i].up, events[i + 1].up) << i;
    EXPECT_EQ(events[i].up, (i / 2) % 2 == 1) << i;
  }
  const double firstDown = events.front().ms - pressed;
  EXPECT_GE(firstDown, 400.0);
  EXPECT_LE(firstDown, 400.0 + 80.0 + 30.0);
  std::vector<double> enterTimes;
  for (const auto& event : events) {
    if (event.keycode == enter) enterTimes.push_back(event.ms);
  }
  for (std::size_t i = 1; i + 1 < enterTimes.size(); ++i) {
    EXPECT_NEAR(enterTimes[i] - enterTimes[i - 1], 400.0, 15.0) << i;
  }
  EXPECT_TRUE(events.back().up);
  EXPECT_FALSE(KeyDown(13));
  EXPECT_FALSE(KeyDown(16));
}

TEST_F(KeyhammerX11, EditCaptureApplySavesAndTakesEffectAtOnce) {
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  // In edit mode the check key is ignored.
  PressKey(44, false);
  SleepMs(300);
  PressKey(44, true);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");

  app.click(layout::cmbCheckKey);
  TapKey(113);  // F2
  TapKey(9);    // Tab: into the punch key box, where its key-up lands
  TapKey('A');
  app.retype(layout::txtCheckKeyTime, "40");
  app.retype(layout::txtPunchTime, "100");
  app.click(layout::chkShift);
  SleepMs(kDoubleClickGapMs);
  ClickButton(app);

  EXPECT_EQ(ReadConf(dir_ / "conf.ini"), (std::map<std::string, std::string>{{"ChkCode", "113"},
                                                                             {"PncCode", "65"},
                                                                             {"ScanT", "40"},
                                                                             {"PnchT", "100"},
                                                                             {"PShift", "1"},
                                                                             {"PCtrl", "0"},
                                                                             {"PAlt", "0"}}));
  g_recorder->clear();
  app.pressCheckKey(113);
  SleepMs(1000);
  app.pressCheckKey(113);
  SleepMs(200);
  const auto downs = DownTimes(Keycode('A'));
  ASSERT_GE(downs.size(), 8u);
  for (std::size_t i = 1; i < downs.size(); ++i) EXPECT_NEAR(downs[i] - downs[i - 1], 100.0, 10.0);
  EXPECT_FALSE(KeyDown('A'));
  EXPECT_FALSE(KeyDown(16));
}

TEST_F(KeyhammerX11, EmptyIntervalShowsTheErrorBoxAndStaysInEditMode) {
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  ApplyAnEmptyInterval(app);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").count("PnchT"), 0u);
  TapKey(13);  // the box's button has the focus
  ASSERT_TRUE(WaitFor([] { return !ErrorBox().has_value(); }, 3000));

  // Still in edit mode: the check key is ignored until a valid apply.
  PressKey(44, false);
  SleepMs(300);
  PressKey(44, true);
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
  app.retype(layout::txtPunchTime, "600");
  SleepMs(kDoubleClickGapMs);
  ClickButton(app);
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").at("PnchT"), "600");
  app.pressCheckKey();
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");
  SleepMs(300);  // a scan tick must see the key up before the next press counts
  app.pressCheckKey();
  EXPECT_EQ(app.caption(), "Keyhammer [休止中]");
}

TEST_F(KeyhammerX11, UnwritableSettingsShowTheErrorBoxAndTheProgramCarriesOn) {
  // A folder where the file should be: no write can land.
  fs::create_directories(dir_ / "conf.ini" / "inside");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  ClickButton(app);
  app.click(layout::lblBtn);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  TapKey(13);
  ASSERT_TRUE(WaitFor([] { return !ErrorBox().has_value(); }, 3000));
  EXPECT_TRUE(fs::exists(dir_ / "conf.ini" / "inside"));

  // The close shows the same error, then goes ahead.
  app.requestClose();
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box at close";
  TapKey(13);
  EXPECT_TRUE(app.exited(5000));
}

// Every way a run can end, at a random moment of either half, with every set of modifiers:
// afterwards no key the program pressed is down. The program releases what it holds on every
// ending it hears of; a kill or a crash leaves it to the guard.
enum class EndingKind { Stays, Closes, Dies };

struct Ending {
  const char* name;
  EndingKind kind;
  std::function<void(KeyhammerProcess&)> end;
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

const Ending kEndings[] = {
    {"CheckKey", EndingKind::Stays, [](KeyhammerProcess& app) { app.pressCheckKey(); }},
    {"CloseButton", EndingKind::Closes, [](KeyhammerProcess& app) { app.requestClose(); }},
    {"Sigterm", EndingKind::Closes, [](KeyhammerProcess& app) { app.signal(SIGTERM); }},
    {"Sigint", EndingKind::Closes, [](KeyhammerProcess& app) { app.signal(SIGINT); }},
    {"Sighup", EndingKind::Closes, [](KeyhammerProcess& app) { app.signal(SIGHUP); }},
    {"LostConnection", EndingKind::Closes,
     [](KeyhammerProcess& app) {
       XKillClient(g_display, app.window());
       XFlush(g_display);
     }},
    {"Sigkill", EndingKind::Dies, [](KeyhammerProcess& app) { app.signal(SIGKILL); }},
    {"Abort", EndingKind::Dies, [](KeyhammerProcess& app) { app.signal(SIGABRT); }},
    {"Segfault", EndingKind::Dies, [](KeyhammerProcess& app) { app.signal(SIGSEGV); }},
};

constexpr int kModifierKeys[] = {13, 16, 17, 18};

bool AnyModifierKeyDown() {
  for (int key : kModifierKeys) {
    if (KeyDown(key)) return true;
  }
  return false;
}

class KeyhammerX11Endings : public KeyhammerX11,
                            public ::testing::WithParamInterface<std::tuple<Ending, int>> {};

TEST_P(KeyhammerX11Endings, EndingDuringARunLeavesNoKeyDown) {
  const auto& [ending, modifiers] = GetParam();
  std::ostringstream conf;
  conf << "[Main]\nPnchT=200\nPShift=" << (modifiers & 1) << "\nPCtrl=" << (modifiers >> 1 & 1)
       << "\nPAlt=" << (modifiers >> 2 & 1) << "\n";
  writeConf(conf.str());
  guardMayRelease_ = ending.kind == EndingKind::Dies;
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  app.pressCheckKey();
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000));
  std::mt19937 random(static_cast<unsigned>(modifiers * 31 + std::strlen(ending.name)));
  SleepMs(std::uniform_int_distribution<int>(0, 200)(random));  // either half
  const double ended = XKeyRecorder::Now();
  ending.end(app);
  switch (ending.kind) {
    case EndingKind::Stays:
      SleepMs(50);
      break;
    case EndingKind::Closes:
      // The program has the server take its key-ups before it exits: nothing is left to wait for.
      ASSERT_TRUE(app.exited(5000));
      if (std::string(ending.name) != "LostConnection") {
        EXPECT_EQ(app.exitCode(), 0);
      }
      // The end of the session writes the position too.
      EXPECT_TRUE(ReadConf(dir_ / "conf.ini").contains("Top")) << "the position is written";
      break;
    case EndingKind::Dies:
      ASSERT_TRUE(app.exited(5000));
      EXPECT_GE(app.exitCode(), 128);
      // Released at all here, at any moment; how fast is the test of a kill while keys are held.
      EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 1000));
      {
        double lastUp = ended;
        for (const auto& event :
             g_recorder->eventsOf({Keycode(13), Keycode(16), Keycode(17), Keycode(18)})) {
          if (event.up && event.ms > lastUp) lastUp = event.ms;
        }
        RecordProperty("release_ms", std::to_string(lastUp - ended));
        std::printf("%s: last key-up %.1f ms after the kill\n", ending.name, lastUp - ended);
      }
      break;
  }
  std::ostringstream recorded;  // for a failure: what the server saw of these keys
  for (const auto& event :
       g_recorder->eventsOf({Keycode(13), Keycode(16), Keycode(17), Keycode(18)})) {
    recorded << event.serverMs << " " << event.keycode << (event.up ? " up\n" : " down\n");
  }
  for (int key : kModifierKeys) EXPECT_FALSE(KeyDown(key)) << key << "\n" << recorded.str();
  // XRecord passes the events on a moment after the server has taken them.
  EXPECT_TRUE(WaitFor(
      [] {
        const auto enter = g_recorder->eventsOf({Keycode(13)});
        return !enter.empty() && enter.back().up;
      },
      1000));
}

INSTANTIATE_TEST_SUITE_P(Endings, KeyhammerX11Endings,
                         ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Range(0, 8)),
                         [](const ::testing::TestParamInfo<std::tuple<Ending, int>>& info) {
                           const int modifiers = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (modifiers & 1 ? "Shift" : "") + (modifiers & 2 ? "Ctrl" : "") +
                                  (modifiers & 4 ? "Alt" : "");
                         });

// Killed while the punch key and every modifier are down: the guard releases them all, within
// 100 ms of the end, and says so in its exit code.
TEST_F(KeyhammerX11, KilledHoldingKeysTheGuardReleasesThemWithin100Ms) {
  writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  guardMayRelease_ = true;
  std::vector<double> delays;
  for (int round = 0; round < 10; ++round) {
    g_recorder->clear();
    KeyhammerProcess app(dir_);
    ASSERT_TRUE(app.started());
    app.pressCheckKey();
    ASSERT_TRUE(WaitFor([] { return KeyDown(18); }, 4000));
    const double killed = XKeyRecorder::Now();
    app.signal(SIGKILL);
    ASSERT_TRUE(app.exited(5000));
    EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 100));
    // The server has taken the key-ups; the recorder hears of them a little later.
    const auto keys = {Keycode(13), Keycode(16), Keycode(17), Keycode(18)};
    EXPECT_TRUE(WaitFor(
        [&] {
          const auto events = g_recorder->eventsOf(keys);
          return !events.empty() && events.back().up;
        },
        500));
    const auto events = g_recorder->eventsOf(keys);
    ASSERT_FALSE(events.empty());
    EXPECT_TRUE(events.back().up);
    delays.push_back(events.back().ms - killed);
  }
  std::ostringstream figures;
  for (double delay : delays) figures << delay << " ";
  RecordProperty("release_after_kill_ms", figures.str());
  std::printf("last key-up after the kill (ms): %s\n", figures.str().c_str());
}

TEST_F(KeyhammerX11, SigtermWithUnwritableSettingsEndsAtOnceAndSaysWhyOnStandardError) {
  fs::create_directories(dir_ / "conf.ini" / "inside");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  app.pressCheckKey();
  const auto sent = std::chrono::steady_clock::now();
  app.signal(SIGTERM);
  ASSERT_TRUE(app.exited(1000)) << "waited for somebody to click an error box";
  EXPECT_LT(std::chrono::steady_clock::now() - sent, std::chrono::seconds(1));
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_FALSE(ErrorBox().has_value());
  EXPECT_NE(programErrors().find("keyhammer: .\\conf.ini に書き込めません."), std::string::npos)
      << programErrors();
  EXPECT_FALSE(AnyModifierKeyDown());
}

TEST_F(KeyhammerX11, SignalWhileAnErrorBoxIsOpenEndsTheProgram) {
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  ApplyAnEmptyInterval(app);
  ASSERT_TRUE(WaitFor([] { return ErrorBox().has_value(); }, 3000)) << "no error box";
  app.signal(SIGHUP);
  ASSERT_TRUE(app.exited(1000));
  EXPECT_EQ(app.exitCode(), 0);
  EXPECT_TRUE(ReadConf(dir_ / "conf.ini").contains("Top"));
}

TEST_F(KeyhammerX11, SecondSignalDuringTheCloseEndsAtOnceAndNothingStaysDown) {
  writeConf("[Main]\nPnchT=40\nPShift=1\nPCtrl=1\nPAlt=1\n");
  guardMayRelease_ = true;
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  app.pressCheckKey();
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000));
  app.signal(SIGTERM);
  app.signal(SIGTERM);
  ASSERT_TRUE(app.exited(1000));
  EXPECT_TRUE(WaitFor([] { return !AnyModifierKeyDown(); }, 100));
}

// A top-level window of another program, as a game's would be.
class OtherWindow {
 public:
  OtherWindow() {
    window_ = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 500, 300, 200, 100, 0, 0,
                                  0xFFFFFF);
    XMapWindow(g_display, window_);
    XSync(g_display, False);
  }
  ~OtherWindow() { destroy(); }
  Window handle() const { return window_; }
  // Takes the keyboard, as a click on it does where no window manager is running.
  void focus() const {
    XSetInputFocus(g_display, window_, RevertToPointerRoot, CurrentTime);
    XSync(g_display, False);
  }
  void destroy() {
    if (!window_) return;
    XDestroyWindow(g_display, window_);
    XSync(g_display, False);
    window_ = 0;
  }

 private:
  Window window_;
};

// How many mapped windows bypass the window manager: a menu that opens adds one.
int OverrideRedirectWindows() {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  XQueryTree(g_display, DefaultRootWindow(g_display), &root, &parent, &children, &count);
  int found = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(g_display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.override_redirect) {
      ++found;
    }
  }
  if (children) XFree(children);
  return found;
}

enum class MenuOpener { RightClick, MenuKey, ShiftF10 };

// Opens the options menu, moves down to an item (the greyed first one is passed over) and
// picks it with Enter.
void ChooseOption(KeyhammerProcess& app, MenuOpener opener, int downs) {
  app.click(layout::lblKeyCode);  // the window takes the keyboard
  const int before = OverrideRedirectWindows();
  const auto menuShowing = [before] { return OverrideRedirectWindows() > before; };
  const XRectangle origin = app.geometry();
  switch (opener) {
    case MenuOpener::RightClick:
      XTestFakeMotionEvent(g_display, -1, origin.x + 100, origin.y + 50, CurrentTime);
      XTestFakeButtonEvent(g_display, 3, True, CurrentTime);
      XTestFakeButtonEvent(g_display, 3, False, CurrentTime);
      XFlush(g_display);
      break;
    case MenuOpener::MenuKey:
      TapKey(93);
      break;
    case MenuOpener::ShiftF10:
      PressKey(16, false);
      TapKey(121);
      PressKey(16, true);
      break;
  }
  ASSERT_TRUE(WaitFor(menuShowing, 2000)) << "no menu";
  for (int i = 0; i < downs; ++i) TapKey(40);
  TapKey(13);
  ASSERT_TRUE(WaitFor([&] { return !menuShowing(); }, 2000)) << "the menu stayed open";
}

TEST_F(KeyhammerX11, OptionsMenuOpensEachWayAndEachChoiceIsWrittenAtOnce) {
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  ChooseOption(app, MenuOpener::RightClick, 1);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Hold"] == "1"; }, 2000));
  ChooseOption(app, MenuOpener::MenuKey, 3);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["LockWindow"] == "1"; }, 2000));
  ChooseOption(app, MenuOpener::ShiftF10, 1);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["Hold"] == "0"; }, 2000));
  // Scan codes always go with XTest's keys: the item is greyed and never written.
  EXPECT_EQ(ReadConf(dir_ / "conf.ini").count("ScanCodes"), 0u);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
  EXPECT_FALSE(ErrorBox());
}

// The window manager's view: the state the window starts with, and what it is asked to change.
TEST_F(KeyhammerX11, StayOnTopIsTheWindowsStartingStateAndTheMenuAsksTheWindowManager) {
  Display* manager = XOpenDisplay(nullptr);
  ASSERT_TRUE(manager);
  XSelectInput(manager, DefaultRootWindow(manager), SubstructureNotifyMask);
  XSync(manager, False);
  writeConf("[Options]\nTopMost=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  const Atom state = XInternAtom(g_display, "_NET_WM_STATE", False);
  const Atom above = XInternAtom(g_display, "_NET_WM_STATE_ABOVE", False);
  EXPECT_TRUE(HasWindowState(app.window(), "_NET_WM_STATE_ABOVE"));

  ChooseOption(app, MenuOpener::RightClick, 2);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["TopMost"] == "0"; }, 2000));
  bool asked = false;
  XSync(manager, False);
  while (XPending(manager)) {
    XEvent event;
    XNextEvent(manager, &event);
    if (event.type == ClientMessage && event.xclient.window == app.window() &&
        event.xclient.message_type == state) {
      EXPECT_EQ(event.xclient.data.l[0], 0) << "not a removal";
      EXPECT_EQ(static_cast<Atom>(event.xclient.data.l[1]), above);
      asked = true;
    }
  }
  EXPECT_TRUE(asked);
  XCloseDisplay(manager);
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

TEST_F(KeyhammerX11, HoldRunsOnlyWhileTheCheckKeyIsHeld) {
  writeConf("[Main]\nPAlt=1\n[Options]\nHold=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  PressKey(44, false);
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [連打中]"; }, 2000));
  SleepMs(1000);  // Enter and Alt down at 400, up at 800
  PressKey(44, true);
  const double released = XKeyRecorder::Now();
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 2000));
  const double stopMs = XKeyRecorder::Now() - released;
  EXPECT_LE(stopMs, 80.0 + 30.0);
  std::printf("hold: run stopped %.1f ms after the check key was let go\n", stopMs);
  // The caption turns first, then the keys come up; the recorder hears of it a little later.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(18); }, 200));
  SleepMs(300);
  const auto events = g_recorder->eventsOf({Keycode(13), Keycode(18)});
  ASSERT_GE(events.size(), 4u);
  EXPECT_FALSE(events.front().up);
  EXPECT_TRUE(events.back().up);
  SleepMs(1000);  // nothing more once let go
  EXPECT_EQ(g_recorder->eventsOf({Keycode(13), Keycode(18)}).size(), events.size());
  EXPECT_FALSE(KeyDown(13));
  EXPECT_FALSE(KeyDown(18));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

TEST_F(KeyhammerX11, LockedRunFollowsTheInputFocusAndStopsWhenItsWindowGoes) {
  writeConf("[Main]\nPnchT=1000\nPCtrl=1\n[Options]\nLockWindow=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow game, chat;
  game.focus();
  app.pressCheckKey();
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000)) << "the run does not punch";

  // Enter would stay down for 500 ms: the focus change lets go of it well before.
  g_recorder->clear();
  const double switched = XKeyRecorder::Now();
  chat.focus();
  // The server's own view: its key map shows both keys up.
  ASSERT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(17); }, 400));
  const double releasedMs = XKeyRecorder::Now() - switched;
  EXPECT_LE(releasedMs, 80.0 + 30.0);
  std::printf("locked run: keys released %.1f ms after the focus moved\n", releasedMs);
  // The recorder hears of the two key-ups a little later than the server takes them.
  EXPECT_TRUE(WaitFor(
      [] {
        return g_recorder->eventsOf({Keycode(13), Keycode(17)}).size() == 2;
      },
      1000));
  EXPECT_TRUE(NoKeyEventsFor(1200, {Keycode(13), Keycode(17)}));
  EXPECT_EQ(app.caption(), "Keyhammer [連打中]");

  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1500)) << "no punch after the return";
  // Keyhammer's own window with the focus is another window too.
  XSetInputFocus(g_display, app.window(), RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(17); }, 200));
  SleepMs(200);
  EXPECT_TRUE(NoKeyEventsFor(1200, {Keycode(13), Keycode(17)}));
  game.focus();
  game.destroy();
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 1000));
  // The caption turns first, then the keys come up.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13) && !KeyDown(17); }, 200));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// A window manager on the test display for one test (openbox): it frames the windows, keeps
// their state and names the active window. Gone with its scope; the properties it leaves on
// the root window stay, as they do when a desktop's window manager ends.
class WindowManager {
 public:
  WindowManager() {
    pid_ = fork();
    if (pid_ == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
      execlp("openbox", "openbox", "--sm-disable", static_cast<char*>(nullptr));
      _exit(127);
    }
    const Atom check = XInternAtom(g_display, "_NET_SUPPORTING_WM_CHECK", False);
    running_ = WaitFor([&] { return RootWindowProperty(check) != 0; }, 5000);
    SleepMs(300);
  }
  ~WindowManager() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
    SleepMs(200);
  }
  bool running() const { return running_; }

  // Asks for the window to be made active, as a task bar does.
  static void Activate(Window window) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(g_display, "_NET_ACTIVE_WINDOW", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // from a pager: no focus-stealing prevention
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(g_display, DefaultRootWindow(g_display), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(g_display);
  }
  static Window ActiveWindow() {
    return static_cast<Window>(
        RootWindowProperty(XInternAtom(g_display, "_NET_ACTIVE_WINDOW", False)));
  }

 private:
  static unsigned long RootWindowProperty(Atom property) {
    Atom type;
    int format;
    unsigned long count, after, value = 0;
    unsigned char* data = nullptr;
    XGetWindowProperty(g_display, DefaultRootWindow(g_display), property, 0, 1, False,
                       AnyPropertyType, &type, &format, &count, &after, &data);
    if (data && count == 1) value = *reinterpret_cast<unsigned long*>(data);
    if (data) XFree(data);
    return value;
  }

  pid_t pid_;
  bool running_ = false;
};

TEST_F(KeyhammerX11, UnderAWindowManagerStayOnTopIsKeptAndALockedRunFollowsTheActiveWindow) {
  WindowManager manager;
  ASSERT_TRUE(manager.running()) << "openbox did not start";
  writeConf("[Main]\nPnchT=1000\n[Options]\nTopMost=1\nLockWindow=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  // The window manager took the state the window was mapped with.
  EXPECT_TRUE(WaitFor([&] { return HasWindowState(app.window(), "_NET_WM_STATE_ABOVE"); }, 2000));

  OtherWindow game, chat;
  WindowManager::Activate(game.handle());
  ASSERT_TRUE(WaitFor([&] { return WindowManager::ActiveWindow() == game.handle(); }, 2000));
  app.pressCheckKey();
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000)) << "the run does not punch";
  const double switched = XKeyRecorder::Now();
  WindowManager::Activate(chat.handle());
  ASSERT_TRUE(WaitFor([] { return !KeyDown(13); }, 400));
  std::printf("locked run under a window manager: Enter released %.1f ms after the switch\n",
              XKeyRecorder::Now() - switched);
  ASSERT_TRUE(WaitFor([] { return g_recorder->eventsOf({Keycode(13)}).size() >= 2; }, 1000));
  EXPECT_TRUE(NoKeyEventsFor(1200, {Keycode(13)}));
  WindowManager::Activate(game.handle());
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1500)) << "no punch after the return";
  game.destroy();
  EXPECT_TRUE(WaitFor([&] { return app.caption() == "Keyhammer [休止中]"; }, 1000));

  // A change asks the window manager, which takes the state away.
  ChooseOption(app, MenuOpener::RightClick, 2);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["TopMost"] == "0"; }, 2000));
  EXPECT_TRUE(WaitFor([&] { return !HasWindowState(app.window(), "_NET_WM_STATE_ABOVE"); }, 2000));
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

// A window manager that has ended leaves its active window named on the root window: a locked
// run goes by the input focus again, not by that stale name.
TEST_F(KeyhammerX11, AfterTheWindowManagerHasGoneALockedRunFollowsTheInputFocus) {
  OtherWindow game, chat;
  {
    WindowManager manager;
    WindowManager::Activate(chat.handle());
    ASSERT_TRUE(WaitFor([&] { return WindowManager::ActiveWindow() == chat.handle(); }, 2000));
  }
  ASSERT_EQ(WindowManager::ActiveWindow(), chat.handle()) << "the name is no longer stale";
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  chat.focus();
  app.pressCheckKey();
  ASSERT_TRUE(WaitFor([] { return KeyDown(13); }, 2000)) << "the run does not punch";
  game.focus();
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 400));
  SleepMs(200);
  EXPECT_TRUE(NoKeyEventsFor(600, {Keycode(13)}));
  app.pressCheckKey();
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

TEST_F(KeyhammerX11, LockedRunStartedFromKeyhammersOwnWindowBelongsToTheNextWindowWithTheFocus) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  KeyhammerProcess app(dir_);
  ASSERT_TRUE(app.started());
  OtherWindow game, chat;
  XSetInputFocus(g_display, app.window(), RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
  app.pressCheckKey();
  SleepMs(600);
  EXPECT_TRUE(g_recorder->eventsOf({Keycode(13)}).empty()) << "pressed into Keyhammer itself";
  game.focus();
  EXPECT_TRUE(WaitFor([] { return KeyDown(13); }, 1000)) << "no punch into the game";
  chat.focus();
  EXPECT_TRUE(WaitFor([] { return !KeyDown(13); }, 400));
  SleepMs(200);
  EXPECT_TRUE(NoKeyEventsFor(600, {Keycode(13)})) << "the run is not the game's";
  app.pressCheckKey();
  app.requestClose();
  ASSERT_TRUE(app.exited(5000));
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (argc < 2) {
    std::fprintf(stderr, "usage: keyhammer_x11_tests KEYHAMMER\n");
    return 2;
  }
  g_program = fs::absolute(argv[1]).string();
  // Orphaned guards come here, so each test can see how they ended and that none is left.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  XInitThreads();
  g_display = XOpenDisplay(nullptr);
  if (!g_display) {
    std::fprintf(stderr, "no X display\n");
    return 2;
  }
  XKeyRecorder recorder;
  g_recorder = &recorder;
  const int result = RUN_ALL_TESTS();
  XCloseDisplay(g_display);
  return result;
}
