#include "X11ScenarioDriver.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <signal.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "DrawnText.h"
#include "keys/KeySides.h"
#include "keys/MouseButtons.h"
#include "keys/XKeycodes.h"

// Counts the bells the X server rings, as XKB reports them to any client that asks.
class BellListener {
 public:
  BellListener() : display_(XOpenDisplay(nullptr)) {
    int opcode = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
    if (display_ && XkbQueryExtension(display_, &opcode, &eventBase_, &error, &major, &minor)) {
      XkbSelectEvents(display_, XkbUseCoreKbd, XkbBellNotifyMask, XkbBellNotifyMask);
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
    while (XPending(display_)) {
      XEvent event;
      XNextEvent(display_, &event);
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
      const int left = layout::shpOnOff.left + layout::shpOnOff.width + 1;
      box = {box.left + left, box.top + 2, box.width - left - 2, box.height - 4};
    }
    const int fontHeight = control.id == layout::lblBtn.id ? layout::ButtonFontHeightFor(language)
                                                           : layout::FontHeight;
    return Draws(process_.window(), box, text, fontHeight);
  }
  bool errorBoxOpen() const override { return ErrorBox().has_value(); }
  void requestClose() override { process_.requestClose(); }
  bool exited(int timeoutMs) override { return process_.exited(timeoutMs); }
  void kill() override {
    driver_.killed();
    process_.signal(SIGKILL);
  }
  // The suite reaps every guard at the test's end and checks how it ended then.
  std::optional<int> guardOutcome(int) override { return std::nullopt; }
  void holdUp(int ms) override {
    process_.signal(SIGSTOP);
    SleepMs(ms);
    process_.signal(SIGCONT);
  }

 private:
  X11ScenarioDriver& driver_;
  KeyhammerProcess process_;
};

}  // namespace

void X11ScenarioDriver::writeConf(const std::string& text) {
  std::ofstream(folder_ / "conf.ini", std::ios::binary) << text;
}

std::string X11ScenarioDriver::readConf() const {
  std::ifstream in(folder_ / "conf.ini", std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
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
  fs::create_directories(folder);
  const Ran ran = RunKeyhammer(folder, arguments);
  return {ran.status, ran.out, ran.err};
}

std::string X11ScenarioDriver::noProgramMessage(bool otherFolder) const {
  const fs::path folder = otherFolder ? folder_ / "elsewhere" : folder_;
  return "keyhammer: no Keyhammer runs with " + fs::weakly_canonical(folder / "conf.ini").string() +
         "\n";
}

void X11ScenarioDriver::press(int vk, bool up) {
  if (IsMouseButton(vk)) {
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
  return button >= 1 && button <= 5 && (mask & (Button1Mask << (button - 1)));
}

std::vector<RecordedKey> X11ScenarioDriver::recorded(std::initializer_list<int> vks) const {
  std::vector<RecordedKey> recorded;
  for (const XKeyRecorder::Event& event : g_recorder->events()) {
    const int vk =
        event.button ? VirtualKeyOfXButton(event.keycode) : VirtualKeyOfXKeycode(event.keycode);
    const auto wanted = std::find_if(vks.begin(), vks.end(), [&](int key) {
      return IsMouseButton(key) == event.button &&
             IsEventOfKey(key, static_cast<std::uint16_t>(vk));
    });
    if (wanted != vks.end()) recorded.push_back({*wanted, event.up, event.ms, event.serverMs});
  }
  return recorded;
}
