// KWin offers no virtual keyboard to ordinary programs: its fake input, given to the programs
// whose desktop entry asks for it, is the kde backend's way to native programs.
#include "../wayland/NativeScenario.h"

namespace {

// As large as the virtual screen: the pointer is over it wherever KWin left it.
constexpr const char* kScreenSize = "1024x768";

// Keyhammer starts first, then the native program, which KWin brings to the front as it maps
// it.
class KeyhammerKwin : public NativeScenario {};

// With no backend named, KWin's session takes its fake input, and a run started by a command
// reaches the native program in front on its grid, Shift with every press.
TEST_F(KeyhammerKwin, AStartTakesKWinsFakeInputAndItsKeysReachANativeProgram) {
  const CommandRun list = d.command({"--list-inputs"});
  EXPECT_NE(list.out.find("kde: can serve here\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("a start takes kde\n"), std::string::npos) << list.out;

  d.writeConf("[Main]\nPnchT=100\nPShift=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  NativeWindow native("native-game");
  ASSERT_TRUE(native.ready());
  ASSERT_TRUE(WaitFor([&] { return native.hasFocus(); })) << "KWin did not bring it forward";
  ASSERT_TRUE(runUntilPressed(native, NativeWindow::Event::Kind::Key, kInputEnter, 12));
  const NativePresses presses = PressesOf(native, NativeWindow::Event::Kind::Key, kInputEnter);
  EXPECT_NEAR(Median(Gaps(presses.downs)), 100.0, 3.0);
  EXPECT_NEAR(Median(presses.held), 50.0, 3.0);
  // Shift is a key to KWin: the native program reads it down at each press, up after.
  const NativePresses shifts = PressesOf(native, NativeWindow::Event::Kind::Key, kInputLeftShift);
  EXPECT_EQ(shifts.downs.size(), presses.downs.size());
  EXPECT_TRUE(WaitFor([&] { return LastModifiers(native) == 0u; })) << "Shift stayed set";
}

TEST_F(KeyhammerKwin, TheLeftButtonClicksTheNativeProgramUnderThePointer) {
  d.writeConf("[Main]\nPncCode=1\nPnchT=100\n[Options]\nMouseButtons=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  NativeWindow native("native-game", kScreenSize);
  ASSERT_TRUE(WaitFor([&] { return native.hasFocus(); }));
  EXPECT_TRUE(runUntilPressed(native, NativeWindow::Event::Kind::Button, kInputLeftButton, 5));
}

// Killed in the middle of a press, with nothing of the program left to let go: the key, Shift
// and the button come up all the same, at the kill.
TEST_F(KeyhammerKwin, AKillLeavesNothingHeldInANativeProgram) {
  for (const bool button : {false, true}) {
    SCOPED_TRACE(button ? "left button" : "Enter with Shift");
    d.writeConf(button ? "[Main]\nPncCode=1\nPnchT=6000\n[Options]\nMouseButtons=1\n"
                       : "[Main]\nPnchT=6000\nPShift=1\n");
    auto app = start();
    ASSERT_TRUE(app->started());
    NativeWindow native("native-game", kScreenSize);
    ASSERT_TRUE(WaitFor([&] { return native.hasFocus(); }));
    const auto kind = button ? NativeWindow::Event::Kind::Button : NativeWindow::Event::Kind::Key;
    const std::vector<unsigned> held = button ? std::vector<unsigned>{kInputLeftButton}
                                              : std::vector<unsigned>{kInputEnter, kInputLeftShift};
    ASSERT_EQ(d.command({"--start"}).status, 0);
    ASSERT_TRUE(WaitFor([&] {
      return std::all_of(held.begin(), held.end(), [&](unsigned code) {
        const auto events = native.eventsOf(kind, code);
        return !events.empty() && events.back().down;
      });
    }));
    const double killed = d.now();
    app->kill();
    ASSERT_TRUE(app->exited(5000));
    for (const unsigned code : held) {
      EXPECT_TRUE(WaitFor([&] { return LastIsUp(native, kind, code); })) << code << " stayed down";
      EXPECT_LT(native.eventsOf(kind, code).back().ms - killed, 1000.0)
          << "released by the run, not at the kill";
    }
    if (!button) {
      EXPECT_TRUE(WaitFor([&] { return LastModifiers(native) == 0u; })) << "Shift stayed set";
    }
  }
}

// A backend KWin does not offer is refused before any window, saying what is missing.
TEST_F(KeyhammerKwin, TheWlrootsBackendIsRefusedUnderKWin) {
  const CommandRun refused = d.command({"--input", "wlroots"});
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find("offers no virtual keyboard"), std::string::npos) << refused.err;
}

}  // namespace
