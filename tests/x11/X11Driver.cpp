/*
 * Drives the program under test from outside over one shared X connection: it fakes input, reads
 * window properties and /proc, runs the program to its end for its output, and sets other windows
 * and a window manager beside it. OpenX11Suite comes first, since it opens g_display and notes the
 * root window's properties; g_recorder must be set before a test begins. BeginX11Test then gives
 * the test an empty folder, and EndX11Test reaps what is left, judges it as guards and restores
 * the display. The helper classes reap their own processes in their destructors, so those are not
 * judged there.
 */
#include "X11Driver.h"
#include "X11ScenarioDriver.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "control/RemoteControl.h"
#include "platform/posix/PosixControlSocket.h"

// An absolute path, set by OpenX11Suite: RunKeyhammer's child changes folder before it executes
// it, so a relative one would no longer lead to the program.
std::string g_program;
Display* g_display;
// Points at a recorder that main owns. BeginX11Test and NoKeyEventsFor use it without a null
// check.
XKeyRecorder* g_recorder;

namespace {

// The root window's properties before any test ran.
std::vector<Atom> g_rootProperties;

// With no property on the root window Xlib returns null and a count of 0, which makes an empty
// list; null must not reach XFree.
std::vector<Atom> RootProperties() {
  int count = 0;
  Atom* atoms = XListProperties(g_display, DefaultRootWindow(g_display), &count);
  std::vector<Atom> properties(atoms, atoms + count);
  if (atoms) XFree(atoms);
  return properties;
}

// What one test left on the display goes before the next: a window manager's properties on the
// root window (FLTK would take a stale one for a running manager and ask it for the focus
// instead of taking it) and the focus it last set. The keyboard follows the pointer again, as
// on a display that never had a window manager.
void RestoreTheDisplay() {
  for (Atom property : RootProperties()) {
    // Names alone are compared: a property that was there from the start stays, with whatever
    // value it has now.
    if (std::find(g_rootProperties.begin(), g_rootProperties.end(), property) ==
        g_rootProperties.end()) {
      XDeleteProperty(g_display, DefaultRootWindow(g_display), property);
    }
  }
  // PointerRoot sends the keyboard to whichever window the pointer is in.
  XSetInputFocus(g_display, PointerRoot, RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
}

}  // namespace

unsigned Keycode(int virtualKey) {
  return XKeycodeOf(virtualKey);
}

void PressKey(int virtualKey, bool up) {
  PressKey(g_display, virtualKey, up);
}

bool KeyDown(int virtualKey) {
  return KeyDown(g_display, virtualKey);
}

void TapKey(int virtualKey) {
  TapKey(g_display, virtualKey);
}

std::optional<Window> FindWindow(const std::function<bool(const std::string&)>& nameMatches) {
  return FindTopLevelWindow(g_display, nameMatches);
}

// A press that is not seen fails the test but does not end it, so the caller's later checks still
// run.
void PressCheckKey(KeyhammerProcess& app, int virtualKey) {
  EXPECT_TRUE(app.pressCheckKey(virtualKey)) << "press not seen";
}

// The attributes give a position relative to the parent, which is a frame once a window manager
// has taken the window. Translating the window's own corner (0, 0) to the root gives the place on
// the screen in either case; the size comes from the attributes.
XRectangle Geometry(Window window) {
  XWindowAttributes attributes;
  XGetWindowAttributes(g_display, window, &attributes);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(g_display, window, DefaultRootWindow(g_display), 0, 0, &x, &y, &child);
  return {static_cast<short>(x), static_cast<short>(y),
          static_cast<unsigned short>(attributes.width),
          static_cast<unsigned short>(attributes.height)};
}

void ClickIn(Window window, const layout::Control& control) {
  const XRectangle origin = Geometry(window);
  const layout::Box& box = control.box;
  // Screen -1 is the one the pointer is on. A control at left 10 and 50 wide, in a window at x =
  // 30, is clicked at 30 + 10 + 25 = 65.
  XTestFakeMotionEvent(g_display, -1, origin.x + box.left + box.width / 2,
                       origin.y + box.top + box.height / 2, CurrentTime);
  XTestFakeButtonEvent(g_display, 1, True, CurrentTime);
  XTestFakeButtonEvent(g_display, 1, False, CurrentTime);
  XFlush(g_display);
  // The flush sends the events without waiting for anyone to handle them; the pause gives the
  // window's program time to take the click before the caller looks at the result.
  SleepMs(100);
}

bool NoKeyEventsFor(int ms, std::initializer_list<unsigned> keycodes) {
  // What the server took before now is not of the time watched.
  if (!g_recorder->catchUp(g_display)) {
    ADD_FAILURE() << "the recorder never caught up with the server";
    return false;
  }
  // Cleared after the catch-up, not before: events the recorder was still to hear of would
  // otherwise land in the watched time and count against it.
  g_recorder->clear();
  SleepMs(ms);
  return g_recorder->eventsOf(keycodes).empty();
}

bool HasWindowState(Window window, const char* state) {
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  // Reads up to 16 units of 32 bits, so the first 16 states are looked at.
  XGetWindowProperty(g_display, window, XInternAtom(g_display, "_NET_WM_STATE", False), 0, 16,
                     False, XA_ATOM, &type, &format, &count, &after, &data);
  // A window without the property gives no data, which counts as not having the state.
  if (!data) return false;
  // Xlib hands out 32-bit properties as an array of long, 8 bytes an item on 64-bit Linux, so the
  // items are not read as 32-bit integers.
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
    // Split at the first equals sign, so a value may hold more of them: "A=b=c" gives "A" and
    // "b=c". Section headers have none and are passed over. Of two lines with the same key the
    // later one wins, and a file that cannot be opened gives an empty map.
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::optional<Window> ErrorBox() {
  return FindWindow([](const std::string& name) { return name == "keyhammer"; });
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  // This is the list of the main thread, whose id is the process's own; a child that another
  // thread forked is not in it. For a process that is gone the file does not open and the list is
  // empty.
  std::ifstream in("/proc/" + std::to_string(parent) + "/task/" + std::to_string(parent) +
                   "/children");
  pid_t child;
  while (in >> child) children.push_back(child);
  return children;
}

bool IsStopped(pid_t process) {
  std::ifstream in("/proc/" + std::to_string(process) + "/stat");
  const std::string stat(std::istreambuf_iterator<char>(in), {});
  // The line reads "12 (name) T ...", and the name may itself hold spaces and parentheses, so the
  // state is looked for after the last ") ". For "12 (a) b) T 1" that is still the T. A process
  // that is gone gives empty text and false.
  const auto end = stat.rfind(") ");
  return end != std::string::npos && end + 2 < stat.size() && stat[end + 2] == 'T';
}

bool AnyModifierKeyDown() {
  for (int key : kModifierKeys) {
    if (KeyDown(key)) return true;
  }
  return false;
}

fs::path BeginX11Test() {
  // The process id keeps suites that run side by side apart, and the test's name gives the folder
  // inside.
  const fs::path dir = fs::temp_directory_path() / ("keyhammer-x11-" + std::to_string(getpid())) /
                       ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir);
  fs::create_directories(dir);
  g_recorder->clear();
  return dir;
}

void EndX11Test(const fs::path& dir, bool guardMayRelease) {
  // This driver is the subreaper: a guard whose program has gone ends up as its child.
  std::vector<int> outcomes;
  // Collects until waitpid fails with ECHILD, which means no child is left; a result of 0 means
  // one still runs, and the wait goes on for up to a second. Any child is taken, so a test must
  // have ended and reaped its own processes before this.
  const bool allGone = WaitFor(
      [&] {
        int status = 0;
        pid_t child;
        while ((child = waitpid(-1, &status, WNOHANG)) > 0) {
          // A death by signal is kept apart from the exit statuses as 128 plus its number: SIGKILL
          // (9) gives 137, which is neither of the guard statuses accepted below.
          outcomes.push_back(WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status));
        }
        return child < 0 && errno == ECHILD;
      },
      1000);
  EXPECT_TRUE(allGone) << "a guard outlived its program";
  for (int outcome : outcomes) {
    // A guard that had keys to release means the program left some down, which is accepted just
    // where the test killed it.
    EXPECT_TRUE(outcome == kGuardNothingHeld || (guardMayRelease && outcome == kGuardReleased))
        << "guard ended with " << outcome;
  }
  RestoreTheDisplay();
  // Removes the folder of the whole process, one level above the test's; BeginX11Test makes both
  // again for the next test.
  fs::remove_all(dir.parent_path());
}

void KeyhammerX11::SetUp() {
  dir_ = BeginX11Test();
}

void KeyhammerX11::TearDown() {
  EndX11Test(dir_, guardMayRelease_);
}

void KeyhammerX11::writeConf(const std::string& text) {
  std::ofstream(dir_ / "conf.ini") << text;
}

void KeyhammerX11::ClickButton(KeyhammerProcess& app) {
  app.click(layout::lblBtn);
  // Outlasts the double-click time, so that the caller's next click on the button counts as a
  // click of its own.
  SleepMs(kDoubleClickGapMs);
}

// ClickButton's pause is needed here: the last click falls on the same button, and as part of a
// double-click it would not apply the settings.
void KeyhammerX11::ApplyAnEmptyInterval(KeyhammerProcess& app) {
  ClickButton(app);
  app.retype(layout::txtPunchTime, "");
  app.click(layout::lblBtn);
}

std::vector<double> KeyhammerX11::DownTimes(unsigned keycode) {
  std::vector<double> downs;
  for (const auto& event : g_recorder->eventsOf({keycode})) {
    // Releases are dropped; the times keep the order in which the recorder holds the events.
    if (!event.up) downs.push_back(event.serverMs);
  }
  return downs;
}

namespace {

// Reads up to the end of the pipe and closes it. The end comes once no process holds the write
// end, so the caller has to close its own copy first.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(fd, buffer, sizeof buffer)) > 0)
    text.append(buffer, static_cast<std::size_t>(n));
  close(fd);
  return text;
}

}  // namespace

Ran RunKeyhammer(const fs::path& directory, const std::vector<std::string>& arguments) {
  // Several may run at once from threads of their own: the pipes stay out of the others'
  // children, and the child does nothing between the fork and the exec that could wait on a
  // lock another thread held then.
  int out[2], err[2];
  if (pipe2(out, O_CLOEXEC) != 0 || pipe2(err, O_CLOEXEC) != 0) return {};
  // The pointers lead into g_program and the caller's strings, which outlive the call. The casts
  // are there because execv takes pointers to non-const char; it does not write through them.
  std::vector<char*> argv{const_cast<char*>(g_program.c_str())};
  for (const std::string& argument : arguments) {
    argv.push_back(const_cast<char*>(argument.c_str()));
  }
  argv.push_back(nullptr);
  // Made before the fork, as building a string may allocate, and the allocator's lock is one that
  // another thread could hold at that moment.
  const std::string folder = directory.string();
  const pid_t child = fork();
  if (child == 0) {
    // The copies dup2 makes do not carry the close-on-exec flag, so the program keeps its output
    // and error streams while the pipes' original ends close at the exec.
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    if (chdir(folder.c_str()) != 0) _exit(127);
    execv(argv[0], argv.data());
    // Reached if the exec failed. _exit leaves without running the driver's exit handlers or
    // flushing its copied buffers a second time; 127 is the shell's status for a command not
    // found.
    _exit(127);
  }
  // With these write ends still open here, ReadAll would wait for an end that never comes.
  close(out[1]);
  close(err[1]);
  Ran ran;
  ran.out = ReadAll(out[0]);
  ran.err = ReadAll(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A program ended by a signal has no exit status and gives -1, the same as one that was never
  // started.
  ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return ran;
}

std::string ControlSocketOf(const fs::path& directory) {
  const auto folder = ControlSocketFolder();
  if (!folder) return {};
  // The name is derived from the resolved path of conf.ini, so two spellings of one folder lead to
  // one socket. weakly_canonical also takes a path whose last part does not exist yet, as before
  // the settings are first written.
  return *folder + "/" + ControlName(fs::weakly_canonical(directory / "conf.ini").string()) +
         ".sock";
}

int ConnectToControlSocket(const fs::path& directory) {
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::snprintf(address.sun_path, sizeof address.sun_path, "%s",
                ControlSocketOf(directory).c_str());
  const int client = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (client < 0) return -1;
  if (connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    // close may overwrite errno, and the caller is promised the reason the connection failed.
    const int error = errno;
    close(client);
    errno = error;
    return -1;
  }
  return client;
}

std::string KeyhammerX11::programErrors() const {
  // Empty too when the file does not exist.
  std::ifstream in(dir_ / "stderr.txt");
  return std::string(std::istreambuf_iterator<char>(in), {});
}

OtherWindow::OtherWindow(const char* windowType) {
  window_ = XCreateSimpleWindow(g_display, DefaultRootWindow(g_display), 500, 300, 200, 100, 0, 0,
                                0xFFFFFF);
  // The type is set before the window is mapped, because a window manager reads it when it takes
  // the window on.
  if (windowType) {
    const Atom type = XInternAtom(g_display, windowType, False);
    // Format 32 expects an array of long, which an Atom is in size; the count of 1 is in items,
    // not bytes.
    XChangeProperty(g_display, window_, XInternAtom(g_display, "_NET_WM_WINDOW_TYPE", False),
                    XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&type), 1);
  }
  XMapWindow(g_display, window_);
  XSync(g_display, False);
}

void OtherWindow::focus() const {
  // The window must be viewable by now: the server answers the request with BadMatch otherwise.
  XSetInputFocus(g_display, window_, RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
}

void OtherWindow::destroy() {
  if (!window_) return;
  XDestroyWindow(g_display, window_);
  XSync(g_display, False);
  // Zero marks the window as gone, so the destructor does nothing after a test has destroyed it by
  // hand.
  window_ = 0;
}

ProgramWindow::ProgramWindow(const fs::path& file, const std::string& windowClass,
                             const std::string& title, bool sandboxed) {
  std::error_code error;
  fs::create_directories(file.parent_path(), error);
  const fs::path helper =
      fs::read_symlink("/proc/self/exe").parent_path() / "keyhammer_program_window";
  fs::copy_file(helper, file, fs::copy_options::overwrite_existing, error);
  int in[2], out[2];
  // A failure here leaves window_ at 0 and process_ at -1: running() is false and the destructor
  // has no process to wait for.
  if (error || pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) return;
  process_ = fork();
  if (process_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    if (sandboxed) {
      // A new PID namespace takes in the children of unshare, not unshare itself, hence --fork.
      // process_ is then unshare, and --kill-child makes the program die with it, so a kill in the
      // destructor reaches both.
      execlp("unshare", "unshare", "--pid", "--fork", "--kill-child", file.c_str(),
             windowClass.c_str(), title.c_str(), static_cast<char*>(nullptr));
    } else {
      execl(file.c_str(), file.c_str(), windowClass.c_str(), title.c_str(),
            static_cast<char*>(nullptr));
    }
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  // The one write end of the program's input still open once the child has closed its own at the
  // exec; closing it is how the destructor asks the program to end.
  input_ = in[1];
  // The program prints its window's id once the window is mapped.
  std::string line;
  // The 5 s apply to each byte, not to the whole line. The loop ends at the newline, at the end of
  // the output or when the time is up.
  pollfd readable{out[0], POLLIN, 0};
  char c;
  while (poll(&readable, 1, 5000) == 1 && read(out[0], &c, 1) == 1 && c != '\n') line += c;
  close(out[0]);
  // No digits read gives 0, which running() reports as a failed start.
  window_ = static_cast<Window>(std::strtoul(line.c_str(), nullptr, 10));
}

ProgramWindow::~ProgramWindow() {
  if (input_ >= 0) close(input_);
  if (process_ <= 0) return;
  // The program is given 2 s to end by itself after its input closed. Either way it is reaped
  // here, as EndX11Test would take its status for a guard's.
  if (!WaitFor([&] { return waitpid(process_, nullptr, WNOHANG) == process_; }, 2000)) {
    kill(process_, SIGKILL);
    waitpid(process_, nullptr, 0);
  }
}

void ProgramWindow::focus() const {
  XSetInputFocus(g_display, window_, RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
}

namespace {

// Gives the first item of a property on the root window, or 0 where there is none. The item is
// read as a long, as Xlib stores it for format 32.
unsigned long RootWindowProperty(Atom property) {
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

}  // namespace

int OverrideRedirectWindows() {
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  XQueryTree(g_display, DefaultRootWindow(g_display), &root, &parent, &children, &count);
  int found = 0;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes attributes;
    // A window may vanish between the query and this call, which then returns 0 and the window is
    // passed over. OpenX11Suite's handler for such errors has to be in place, since Xlib's own
    // ends the process.
    if (XGetWindowAttributes(g_display, children[i], &attributes) &&
        attributes.map_state == IsViewable && attributes.override_redirect) {
      ++found;
    }
  }
  if (children) XFree(children);
  return found;
}

WindowManager::WindowManager()
    : config_(std::filesystem::temp_directory_path() /
              ("keyhammer-openbox-" + std::to_string(getpid()) + ".xml")) {
  // A configuration of its own, with no key or mouse bindings: the distribution's binds the
  // check key (Print) to a screenshot tool, whose window (or its error prompt) would take the
  // focus from the test's windows.
  std::ofstream(config_) << "<?xml version=\"1.0\"?>\n"
                            "<openbox_config xmlns=\"http://openbox.org/3.4/rc\">\n"
                            "<keyboard></keyboard><mouse></mouse></openbox_config>\n";
  // The configuration is already on disk: the temporary stream closed at the end of its statement.
  pid_ = fork();
  if (pid_ == 0) {
    if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
    execlp("openbox", "openbox", "--sm-disable", "--config-file", config_.c_str(),
           static_cast<char*>(nullptr));
    _exit(127);
  }
  const Atom check = XInternAtom(g_display, "_NET_SUPPORTING_WM_CHECK", False);
  // The window manager sets this property once it has taken over the screen. A leftover from an
  // earlier one would end the wait at once, which is one more reason RestoreTheDisplay removes it.
  running_ = WaitFor([&] { return RootWindowProperty(check) != 0; }, 5000);
  SleepMs(300);
}

WindowManager::~WindowManager() {
  kill(pid_, SIGTERM);
  // Reaped here, so that EndX11Test does not judge its exit status as a guard's.
  waitpid(pid_, nullptr, 0);
  std::filesystem::remove(config_);
  SleepMs(200);
}

void WindowManager::Activate(Window window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(g_display, "_NET_ACTIVE_WINDOW", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // from a pager: no focus-stealing prevention
  event.xclient.data.l[1] = CurrentTime;
  // The request names the window inside the event but is sent to the root with the substructure
  // masks, which is where a window manager listens for it.
  XSendEvent(g_display, DefaultRootWindow(g_display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(g_display);
}

void WindowManager::ShowDesktop(bool show) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = DefaultRootWindow(g_display);
  event.xclient.message_type = XInternAtom(g_display, "_NET_SHOWING_DESKTOP", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = show ? 1 : 0;
  XSendEvent(g_display, DefaultRootWindow(g_display), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
  XFlush(g_display);
}

Window WindowManager::ActiveWindow() {
  // 0 while no window is active or no window manager has set the property.
  return static_cast<Window>(
      RootWindowProperty(XInternAtom(g_display, "_NET_ACTIVE_WINDOW", False)));
}

void ChooseOption(KeyhammerProcess& app, MenuOpener opener, int downs) {
  app.click(layout::lblKeyCode);  // the window takes the keyboard
  // The click also comes before the count, so that what it opens or closes is not taken for the
  // menu.
  const int before = OverrideRedirectWindows();
  // A menu is told by one more override-redirect window than before, as others may be showing
  // already.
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
  // The arrow keys must wait for the menu, or they would go to the window. A failed assertion
  // leaves this function, not the test that called it.
  ASSERT_TRUE(WaitFor(menuShowing, 2000)) << "no menu";
  for (int i = 0; i < downs; ++i) TapKey(40);
  TapKey(13);
  ASSERT_TRUE(WaitFor([&] { return !menuShowing(); }, 2000)) << "the menu stayed open";
}

bool OpenX11Suite(const char* program) {
  g_program = fs::absolute(program).string();
  // Orphaned guards come here, so each test can see how they ended and that none is left.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  // Has to come before the other Xlib calls, as it sets up the locking they use.
  XInitThreads();
  IgnoreErrorsAboutVanishedWindows();
  // An X server a compositor starts (XWayland) answers a moment after the compositor does.
  WaitFor([] { return (g_display = XOpenDisplay(nullptr)) != nullptr; });
  if (!g_display) return false;
  // Taken before a test runs: RestoreTheDisplay deletes whatever is not in this list.
  g_rootProperties = RootProperties();
  return true;
}
