#include "WaylandScenarioDriver.h"

#include <algorithm>

#include "keys/XKeycodes.h"

void WaylandScenarioDriver::movePointer(int x, int y) {
  Sway("seat - cursor set " + std::to_string(x) + " " + std::to_string(y));
}

std::unique_ptr<ProgramUnderTest> WaylandScenarioDriver::start(
    const std::vector<std::string>& arguments) {
  auto program = X11ScenarioDriver::start(arguments);
  if (program->started()) takeKeyboardBack();
  return program;
}

void WaylandScenarioDriver::takeKeyboardBack() {
  constexpr std::uint16_t kF24 = 194;  // a key no program here reads
  const auto taken = [] {
    const auto events = g_recorder->events();
    return std::any_of(events.begin(), events.end(), [](const XKeyRecorder::Event& event) {
      return !event.button && event.up && event.keycode == XKeycodeOfInputKey(kF24);
    });
  };
  // A native program mapped since may have the focus: the key must reach XWayland.
  EXPECT_TRUE(focusXProgram());
  g_recorder->clear();
  EXPECT_TRUE(WaitFor([&] {
    keyboard_.pressInput(kF24, false);
    keyboard_.pressInput(kF24, true);
    return WaitFor(taken, 200);
  })) << "XWayland took no key of the user's keyboard";
  g_recorder->clear();
}

void WaylandScenarioDriver::beginTest() {
  X11ScenarioDriver::beginTest();
  xProgram_.emplace(folder() / "x-program", "x-program", "x-program");
  EXPECT_TRUE(xProgram_->running()) << "the X program did not start";
  EXPECT_TRUE(focusXProgram());
}

void WaylandScenarioDriver::endTest() {
  xProgram_.reset();
  X11ScenarioDriver::endTest();
}

void WaylandScenarioDriver::chooseFromMenu(KeyhammerProcess&, int downs) {
  constexpr int kShift = 16, kF10 = 121, kDown = 40, kEnter = 13;
  const auto tap = [this](int vk) {
    press(vk, false);
    SleepMs(30);
    press(vk, true);
  };
  ASSERT_TRUE(Sway("[title=\"^Keyhammer\"] focus"));
  const int before = OverrideRedirectWindows();
  const auto menuShowing = [before] { return OverrideRedirectWindows() > before; };
  press(kShift, false);
  tap(kF10);
  press(kShift, true);
  ASSERT_TRUE(WaitFor(menuShowing, 2000)) << "no menu";
  for (int i = 0; i < downs; ++i) tap(kDown);
  tap(kEnter);
  ASSERT_TRUE(WaitFor([&] { return !menuShowing(); }, 2000)) << "the menu stayed open";
  EXPECT_TRUE(focusXProgram());
}

bool WaylandScenarioDriver::focusXProgram() const {
  return xProgram_ && bringToFront(xProgram_->handle(), "x-program");
}

bool WaylandScenarioDriver::bringToFront(Window window, const std::string& title) const {
  // The X window that has the keyboard says so: XWayland's focus is the compositor's to give.
  const auto focused = [window] {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(g_display, &focus, &revert);
    return focus == window;
  };
  // A window just mapped is sway's only once its window manager has taken it: asked again until
  // it has the keyboard.
  return WaitFor(
      [&] { return focused() || (Sway("[title=\"^" + title + "$\"] focus") && focused()); });
}

std::vector<RunEnding> WaylandScenarioDriver::endings() const {
  std::vector<RunEnding> endings = X11ScenarioDriver::endings();
  std::erase_if(endings, [](const RunEnding& ending) {
    return ending.name != "Sigterm" && ending.name != "Sigkill";
  });
  return endings;
}
