/*
 * Fits the shared scenarios to the X display: X11ScenarioDriver starts the program, sends it
 * input, opens its dialogs and control connections, and reads back settings, keys and bells.
 * X11Program stands for one run and judges what a window shows by its pixels or width, since the
 * text itself cannot be read. beginTest has to come first, as it sets the folder that the other
 * calls work in and starts the bell count. The programs it hands out hold a reference to the
 * driver and must not outlive it. A death by signal goes through dieBy, which tells the driver of
 * it before the test's guards are judged.
 */
#include "X11ScenarioDriver.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "DrawnText.h"
#include "control/RemoteControl.h"
#include "keys/KeySides.h"
#include "keys/MouseButtons.h"
#include "keys/XKeycodes.h"
#include "platform/posix/PosixControlSocket.h"
#include "text/Catalogue.h"
#include "ui/DetailsDialogLayout.h"
#include "ui/ProfileDialogLayout.h"

// Counts the bells the X server rings, as XKB reports them to any client that asks.
class BellListener {
 public:
  // A connection of its own keeps the bell events out of the queue of g_display.
  BellListener() : display_(XOpenDisplay(nullptr)) {
    // The two versions go in as what this client was built for and come back as what the server
    // has, so they must be set before the call.
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (display_ && XkbQueryExtension(display_, &opcode, &eventBase_, &error, &major, &minor)) {
      // The first mask says which selections change, the second what they change to: bells are
      // switched on and the rest is left alone.
      XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
      // After the round trip the server has the selection, so a bell rung from here on is counted.
      XSync(display_, False);
      listening_ = true;
    }
  }
  ~BellListener() {
    if (display_) XCloseDisplay(display_);
  }
  BellListener(const BellListener&) = delete;
  BellListener& operator=(const BellListener&) = delete;

  // The bells rung since it began to listen; nothing where the server has no XKB.
  std::optional<int> bells() {
    if (!listening_) return std::nullopt;
    // Takes the events that have arrived without blocking. The total is kept over calls, so a test
    // compares two readings rather than expecting a count from zero.
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
      // XKB uses one event type for all its events; the kind stands in xkb_type.
      if (event.type == eventBase_ &&
          reinterpret_cast<XkbEvent*>(&event)->any.xkb_type == XkbBellNotify) {
        ++bells_;
      }
    }
    return bells_;
  }

 private:
  Display* display_;
  int eventBase_ = 0;
  bool listening_ = false;
  int bells_ = 0;
};

namespace {

std::string TitleOf(Dialog dialog) {
  // The Japanese title whatever language the program runs in: a dialog showing another title is
  // not found by DialogWindow.
  return Say(dialog == Dialog::Details ? details_layout::Title : profile_layout::Title,
             Language::Japanese);
}

std::optional<Window> DialogWindow(Dialog dialog) {
  const std::string title = TitleOf(dialog);
  return FindWindow([&](const std::string& name) { return name == title; });
}

// One run of the program, seen through its process and its windows. It answers with nullopt where
// X offers no way to tell, and the scenarios have to allow for that.
class X11Program : public ProgramUnderTest {
 public:
  X11Program(X11ScenarioDriver& driver, const fs::path& folder,
             const std::vector<std::string>& arguments)
      : driver_(driver), process_(g_display, g_program, folder, arguments) {}
  bool started() const override { return process_.started(); }
  std::string caption() const override { return process_.caption(); }
  // FLTK draws the panel's text: nothing outside the program can read it.
  std::optional<std::string> status() const override { return std::nullopt; }
  // The switches are the menu's first items; the arrow keys pass over the greyed ones (scan
  // codes always, as XTest sends physical keys).
  void chooseOption(Option option, bool runOn) override {
    // The first press lands on the first item that can be picked, hence 1; each earlier option
    // that can change adds one more. For the option numbered 3 with one of the three before it
    // greyed, that is 1 + 2 = 3 presses.
    int downs = 1;
    for (int before = 0; before < static_cast<int>(option); ++before) {
      downs += CanChange(static_cast<Option>(before), runOn, {.physicalKeys = true});
    }
    driver_.chooseFromMenu(process_, downs);
  }
  bool shows(const layout::Control& control, Language language,
             const std::string& text) const override {
    // The status panel's text is right of the indicator, inside the bevel.
    layout::Box box = layout::BoxFor(control, language);
    if (control.id == layout::pnlAct.id) {
      // With an indicator at left 8 and 16 wide, left is 25: the text's box starts 25 px into the
      // panel and is 27 px narrower, which leaves 2 px at the right for the bevel, as at top and
      // bottom.
      const int left = layout::shpOnOff.left + layout::shpOnOff.width + 1;
      box = {box.left + left, box.top + 2, box.width - left - 2, box.height - 4};
    }
    // The button's font height depends on the language, unlike that of the other controls; the
    // wrong height would make the comparison fail on the right text.
    const int fontHeight = control.id == layout::lblBtn.id ? layout::ButtonFontHeightFor(language)
                                                           : layout::FontHeight;
    return Draws(process_.window(), box, text, fontHeight);
  }
  bool openDialog(Dialog dialog) override {
    driver_.chooseFromMenu(process_,
                           dialog == Dialog::Details ? kDetailsItemDowns : kProfilesItemDowns);
    std::optional<Window> window;
    // The wait fills window as it looks, and the second half runs only if one was found, so the
    // dereference is sound.
    return WaitFor([&] { return (window = DialogWindow(dialog)).has_value(); }, 2000) &&
           driver_.bringToFront(*window, TitleOf(dialog));
  }
  bool dialogOpen(Dialog dialog) const override { return DialogWindow(dialog).has_value(); }
  // A click goes to the window on top where it lands: the dialog is brought there first (a
  // window manager raises the window it gives the keyboard).
  void clickInDialog(Dialog dialog, const layout::Control& control) override {
    const auto window = DialogWindow(dialog);
    // A dialog that is not open gets no click, and nothing is reported: the scenario notices by
    // what does not happen.
    if (window && driver_.bringToFront(*window, TitleOf(dialog))) ClickIn(*window, control);
  }
  // FLTK draws a field's text inside its sunken frame: what can be told is how wide it is.
  bool dialogShows(Dialog dialog, const layout::Control& field,
                   const std::string& text) const override {
    const auto window = DialogWindow(dialog);
    if (!window) return false;
    const layout::Box inside = InsideFrame(field.box);
    // An empty text has nothing to compare, so the field must hold no drawn pixel at all.
    return text.empty() ? InkIn(*window, inside).pixels == 0 : Draws(*window, inside, text);
  }
  bool errorBoxOpen() const override { return ErrorBox().has_value(); }
  // The box is as wide as its message needs: the icon between margins, the message with the
  // label's inset, and a margin each side of the two, at 96 dots per inch.
  bool errorBoxSays(const std::string& message) const override {
    const auto box = ErrorBox();
    if (!box) return false;
    XWindowAttributes attributes{};
    XGetWindowAttributes(g_display, *box, &attributes);
    // The fixed parts add up to 82 px, so a message 200 px wide makes a box of 282. One pixel
    // either way is accepted below. Another message of the same width would pass as well.
    const int width = 12 + 32 + 12 + TextWidth(message, 12) + 2 + 2 * 12;
    std::printf("error box %d px wide; %d for \"%s\"\n", attributes.width, width, message.c_str());
    return std::abs(attributes.width - width) <= 1;
  }
  void dismissErrorBox() override {
    const auto box = ErrorBox();
    // Without a box no key is pressed: the Enter would go to whatever window has the keyboard.
    if (!box || !driver_.bringToFront(*box, "keyhammer")) return;
    driver_.press(13, false);
    // Held for a moment, so that press and release do not arrive as one instant.
    SleepMs(30);
    driver_.press(13, true);
  }
  void requestClose() override { process_.requestClose(); }
  bool exited(int timeoutMs) override { return process_.exited(timeoutMs); }
  int exitCode() const override { return process_.exitCode(); }
  // Goes through dieBy, as the other deadly signals do, so that the driver hears of it.
  void kill() override { dieBy(SIGKILL); }
  // The guard is the program's child, which the program reaps.
  bool killGuardAndAwaitAnother(int timeoutMs) override {
    const std::vector<pid_t> first = ChildrenOf(process_.pid());
    // With no child or several there is no telling which one is the guard, so none is killed.
    if (first.size() != 1) return false;
    ::kill(first.front(), SIGKILL);
    return WaitFor(
        [&] {
          const std::vector<pid_t> guards = ChildrenOf(process_.pid());
          // A killed process keeps its /proc entry until its parent reaps it, so this waits for
          // the program to have done that as well as to have started one new guard.
          return guards.size() == 1 && guards.front() != first.front() &&
                 !fs::exists("/proc/" + std::to_string(first.front()));
        },
        timeoutMs);
  }
  // The suite reaps every guard at the test's end and checks how it ended then.
  std::optional<int> guardOutcome(int) override { return std::nullopt; }
  void holdUp(int ms) override {
    // SIGSTOP cannot be caught or ignored, so the program stands still for the whole time, with no
    // chance to prepare for it.
    process_.signal(SIGSTOP);
    SleepMs(ms);
    process_.signal(SIGCONT);
  }

  void signal(int number) { process_.signal(number); }
  // A signal that ends it with no handler run: its guard may have keys to release.
  void dieBy(int number) {
    driver_.killed();
    process_.signal(number);
  }
  // The display closes its connection, as when the X server goes.
  void loseConnection() {
    // Closes the connection of the client that made the window. The driver's own connection is
    // another one and goes on working.
    XKillClient(g_display, process_.window());
    XFlush(g_display);
  }

 private:
  X11ScenarioDriver& driver_;
  KeyhammerProcess process_;
};

class X11OtherProgram : public OtherProgram {
 public:
  X11OtherProgram(const X11ScenarioDriver& driver, const fs::path& file,
                  const std::string& windowClass, const std::string& title)
      : driver_(driver), title_(title), window_(file, windowClass, title) {}
  bool running() const override { return window_.running(); }
  bool bringToFront() const override { return driver_.bringToFront(window_.handle(), title_); }

 private:
  const X11ScenarioDriver& driver_;
  std::string title_;
  ProgramWindow window_;
};

// Owns the socket it is given and closes it at its end; copying is ruled out because two owners
// would close it twice.
class SocketClient : public ControlClient {
 public:
  explicit SocketClient(int socket) : socket_(socket) {}
  ~SocketClient() override { close(socket_); }
  SocketClient(const SocketClient&) = delete;
  SocketClient& operator=(const SocketClient&) = delete;
  // Without MSG_NOSIGNAL a byte sent after the program has closed its end would raise SIGPIPE and
  // end the whole suite; this way it is a false.
  bool send(char byte) override { return ::send(socket_, &byte, 1, MSG_NOSIGNAL) == 1; }
  bool answered() override {
    char byte;
    // Neither waits nor takes the byte, so asking again gives the same answer. Nothing received
    // yet (-1) and a connection closed by the program (0) both count as no answer.
    return recv(socket_, &byte, 1, MSG_DONTWAIT | MSG_PEEK) > 0;
  }

 private:
  int socket_;
};

}  // namespace

void X11ScenarioDriver::blockConf() {
  fs::remove(folder_ / "conf.ini");
  // A folder stands where the settings file belongs, so it cannot be opened for writing; the
  // folder inside keeps it from being removed as an empty one.
  fs::create_directories(folder_ / "conf.ini" / "inside");
}

ControlReply X11ScenarioDriver::sendControl(const std::string& message) {
  return SendControlRequest(ControlSocketOf(folder_), message, kRemoteMessageMax);
}

std::unique_ptr<ControlClient> X11ScenarioDriver::connectControl() {
  const int client = ConnectToControlSocket(folder_);
  // A failed connection becomes null here, so a SocketClient is not made around -1.
  if (client < 0) return nullptr;
  return std::make_unique<SocketClient>(client);
}

std::unique_ptr<OtherProgram> X11ScenarioDriver::startOther(const std::string& file,
                                                            const std::string& windowClass,
                                                            const std::string& title) {
  // The program's copy lies in the test's folder, so it is removed with it at the test's end.
  return std::make_unique<X11OtherProgram>(*this, folder_ / file, windowClass, title);
}

std::string X11ScenarioDriver::programName(const std::string& file) const {
  // The last part of the path: "games/a.exe" gives "a.exe".
  return fs::path(file).filename().string();
}

bool X11ScenarioDriver::bringToFront(Window window, const std::string&) const {
  // Moves the keyboard, not the stacking order. The handle is enough to name the window, so the
  // title goes unused, and true says that the request was sent, not that the window has the focus.
  XSetInputFocus(g_display, window, RevertToPointerRoot, CurrentTime);
  XSync(g_display, False);
  return true;
}

std::vector<RunEnding> X11ScenarioDriver::endings() const {
  using Kind = RunEnding::Kind;
  // Turns a member function and a signal number into the action of a table row. The cast holds
  // because start() makes nothing but X11Programs.
  const auto by = [](void (X11Program::*act)(int), int number) {
    return [act, number](ProgramUnderTest& app) { (static_cast<X11Program&>(app).*act)(number); };
  };
  // The number in each row is the expected status: 0 for a signal the program closes on, 1 for the
  // lost connection, and 128 plus the signal for a death, so 137 for SIGKILL, 134 for SIGABRT and
  // 139 for SIGSEGV.
  return {
      {"Sigterm", Kind::Closes, 0, by(&X11Program::signal, SIGTERM)},
      {"Sigint", Kind::Closes, 0, by(&X11Program::signal, SIGINT)},
      {"Sighup", Kind::Closes, 0, by(&X11Program::signal, SIGHUP)},
      // A lost connection ends by the program's own path, not by a signal.
      {"LostConnection", Kind::Closes, 1,
       [](ProgramUnderTest& app) { static_cast<X11Program&>(app).loseConnection(); }},
      {"Sigkill", Kind::Dies, 128 + SIGKILL, by(&X11Program::dieBy, SIGKILL)},
      {"Abort", Kind::Dies, 128 + SIGABRT, by(&X11Program::dieBy, SIGABRT)},
      {"Segfault", Kind::Dies, 128 + SIGSEGV, by(&X11Program::dieBy, SIGSEGV)},
  };
}

void X11ScenarioDriver::writeConf(const std::string& text) {
  std::ofstream(folder_ / "conf.ini", std::ios::binary) << text;
}

std::string X11ScenarioDriver::readConf() const {
  std::ifstream in(folder_ / "conf.ini", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  // Carriage returns go, so that a scenario can compare with plain "\n" line ends: "Top=40\r\n"
  // reads as "Top=40\n".
  std::erase(text, '\r');
  return text;
}

std::unique_ptr<ProgramUnderTest> X11ScenarioDriver::start(
    const std::vector<std::string>& arguments) {
  return std::make_unique<X11Program>(*this, folder_, arguments);
}

void X11ScenarioDriver::beginTest() {
  folder_ = BeginX11Test();
  guardMayRelease_ = false;
  // Made once and kept for the later tests, so the count runs on from one test to the next.
  // bellsRung needs it to exist.
  if (!bells_) bells_ = std::make_shared<BellListener>();
}

std::optional<int> X11ScenarioDriver::bellsRung() const {
  return bells_->bells();
}

void X11ScenarioDriver::endTest() {
  EndX11Test(folder_, guardMayRelease_);
}

CommandRun X11ScenarioDriver::command(const std::vector<std::string>& arguments, bool otherFolder) {
  const fs::path folder = otherFolder ? folder_ / "elsewhere" : folder_;
  // The folder must exist, as RunKeyhammer's child gives up with 127 when it cannot change to it.
  fs::create_directories(folder);
  const Ran ran = RunKeyhammer(folder, arguments);
  return {ran.status, ran.out, ran.err};
}

std::string X11ScenarioDriver::noProgramMessage(bool otherFolder) const {
  const fs::path folder = otherFolder ? folder_ / "elsewhere" : folder_;
  // The path is resolved as ControlSocketOf resolves it, so the expected line holds even where the
  // temporary folder is reached through a link.
  return "keyhammer: no Keyhammer runs with " + fs::weakly_canonical(folder / "conf.ini").string() +
         "\n";
}

void X11ScenarioDriver::press(int vk, bool up) {
  if (IsMouseButton(vk)) {
    // XTest asks whether the button is pressed, the opposite of up.
    XTestFakeButtonEvent(g_display, XButtonOfVirtualKey(static_cast<std::uint8_t>(vk)), !up,
                         CurrentTime);
    XFlush(g_display);
    return;
  }
  PressKey(vk, up);
}

void X11ScenarioDriver::movePointer(int x, int y) {
  XTestFakeMotionEvent(g_display, -1, x, y, CurrentTime);
  XFlush(g_display);
  // Lets the pointer's move reach the windows before the next step.
  SleepMs(50);
}

bool X11ScenarioDriver::isDown(int vk) const {
  if (!IsMouseButton(vk)) return KeyDown(vk);
  Window root, child;
  int x, y, windowX, windowY;
  unsigned mask = 0;
  XQueryPointer(g_display, DefaultRootWindow(g_display), &root, &child, &x, &y, &windowX, &windowY,
                &mask);
  const unsigned button = XButtonOfVirtualKey(static_cast<std::uint8_t>(vk));
  // The server's state has bits for buttons 1 to 5 alone, from Button1Mask upwards: button 3 is
  // tested with Button1Mask << 2. The range check keeps the shift valid, and a button beyond it
  // reads as up.
  return button >= 1 && button <= 5 && (mask & (Button1Mask << (button - 1)));
}

std::vector<RecordedKey> X11ScenarioDriver::recorded(std::initializer_list<int> vks) const {
  std::vector<RecordedKey> recorded;
  for (const XKeyRecorder::Event& event : g_recorder->events()) {
    const int vk =
        event.button ? VirtualKeyOfXButton(event.keycode) : VirtualKeyOfXKeycode(event.keycode);
    // Keys and buttons are matched within their own kind. The first entry of vks that fits is
    // taken, so the order of the list decides where two would fit.
    const auto wanted = std::find_if(vks.begin(), vks.end(), [&](int key) {
      return IsMouseButton(key) == event.button &&
             IsEventOfKey(key, static_cast<std::uint16_t>(vk));
    });
    // Reported under the key the caller asked for, not the one decoded from the event, so the
    // scenario can compare with its own list.
    if (wanted != vks.end()) recorded.push_back({*wanted, event.up, event.ms, event.serverMs});
  }
  return recorded;
}
