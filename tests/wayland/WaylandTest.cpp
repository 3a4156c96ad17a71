// What only a Wayland desktop has: native programs that XWayland never sees, the compositor's
// key bindings, the keyboard focus leaving XWayland, and the choice of a backend.
#include <signal.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "../x11/PrivateBus.h"
#include "NativeScenario.h"
#include "StandInPortal.h"
#include "WaylandSuite.h"

namespace {

constexpr int kF10 = 121;

class KeyhammerWayland : public NativeScenario {
 protected:
  // Each native program floats at the same place, clear of the X program's middle.
  static constexpr int kNativeX = 760, kNativeY = 420;

  // The compositor's command as a key binding runs it: in the test's folder.
  std::string KeyhammerCommand(const std::string& request) const {
    return "cd '" + g_wayland->folder().string() + "' && '" + g_program + "' " + request;
  }
};

// With no backend named, a Wayland session takes the compositor's virtual keyboard, and a run
// started by a command (the check key cannot be seen from a native program) reaches a native
// program on its grid.
TEST_F(KeyhammerWayland, AStartTakesTheVirtualKeyboardAndItsKeysReachANativeProgram) {
  const CommandRun list = d.command({"--list-inputs"});
  EXPECT_NE(list.out.find("wlroots: can serve here\n"), std::string::npos) << list.out;
  EXPECT_NE(list.out.find("a start takes wlroots\n"), std::string::npos) << list.out;

  NativeWindow native("native-game");
  auto app = startWithInFront(native, "[Main]\nPnchT=100\n");
  ASSERT_TRUE(app);
  ASSERT_TRUE(runUntilPressed(native, NativeWindow::Event::Kind::Key, kInputEnter, 12));
  const NativePresses presses = PressesOf(native, NativeWindow::Event::Kind::Key, kInputEnter);
  EXPECT_NEAR(Median(Gaps(presses.downs)), 100.0, 3.0);
  EXPECT_NEAR(Median(presses.held), 50.0, 3.0);
}

// The modifiers are the protocol's state, which the compositor does not work out from a virtual
// keyboard's keys: each press of the punch key (the key first, then Shift, Ctrl and Alt, as the
// window's run sends them) sets all three, each release clears them, and the stop leaves none.
TEST_F(KeyhammerWayland, ShiftCtrlAndAltComeWithEveryPressInANativeProgram) {
  NativeWindow native("native-game");
  auto app = startWithInFront(native, "[Main]\nPnchT=200\nPShift=1\nPCtrl=1\nPAlt=1\n");
  ASSERT_TRUE(app);
  ASSERT_EQ(d.command({"--start"}).status, 0);
  ASSERT_TRUE(WaitFor([&] {
    return PressesOf(native, NativeWindow::Event::Kind::Key, kInputEnter).downs.size() >= 3;
  }));
  ASSERT_EQ(d.command({"--stop"}).status, 0);
  // The stop's key-ups: the punch key's, then the modifiers', which clear the state.
  ASSERT_TRUE(WaitFor([&] {
    const auto events = native.events();
    return LastIsUp(native, NativeWindow::Event::Kind::Key, kInputEnter) &&
           events.back().kind == NativeWindow::Event::Kind::Modifiers && events.back().code == 0;
  })) << "the modifiers were left set";
  // Each stretch from one press of the punch key to the next: the modifiers it saw set.
  std::vector<std::vector<unsigned>> stretches;
  unsigned last = 0;
  for (const NativeWindow::Event& event : native.events()) {
    if (event.kind == NativeWindow::Event::Kind::Key && event.code == kInputEnter && event.down) {
      stretches.emplace_back();
    } else if (event.kind == NativeWindow::Event::Kind::Modifiers) {
      last = event.code;
      if (!stretches.empty()) stretches.back().push_back(event.code);
    }
  }
  ASSERT_GE(stretches.size(), 3u);
  for (const auto& stretch : stretches) {
    EXPECT_NE(std::find(stretch.begin(), stretch.end(), kShiftMask | kControlMask | kAltMask),
              stretch.end());
    EXPECT_FALSE(stretch.empty() || stretch.back() != 0) << "a release left modifiers set";
  }
  EXPECT_EQ(last, 0u);
}

// The user's keyboard changes layout (another keyboard types, or the desktop switched): the
// keys Keyhammer sends afterwards come with the seat's new keymap, never with the one it had at
// its start, which a program (XWayland too) would read them by.
TEST_F(KeyhammerWayland, AKeymapTheSeatChangesToIsFollowed) {
  NativeWindow native("native-game");
  auto app = startWithInFront(native, "[Main]\nPnchT=100\n");
  ASSERT_TRUE(app);
  auto german = std::make_unique<KeyboardWithLayout>("de");
  ASSERT_TRUE(german->ready());
  german->tap(30);  // A
  const auto germanKeymaps = [&] {
    std::size_t count = 0;
    for (const NativeWindow::Event& event : native.events()) {
      count += event.kind == NativeWindow::Event::Kind::Keymap && event.code == 1;
    }
    return count;
  };
  ASSERT_TRUE(WaitFor([&] { return germanKeymaps() > 0; })) << "the German layout never came";
  native.clear();
  ASSERT_TRUE(runUntilPressed(native, NativeWindow::Event::Kind::Key, kInputEnter, 5));
  for (const NativeWindow::Event& event : native.events()) {
    if (event.kind == NativeWindow::Event::Kind::Keymap) {
      EXPECT_EQ(event.code, 1u) << "a key came with the keymap Keyhammer had at its start";
    }
  }
  // The seat types with the standard keymap again, for the tests after this one.
  german.reset();
  Tap(kScrollLock);
}

// The punch key a mouse button: the virtual pointer clicks where the pointer is.
TEST_F(KeyhammerWayland, TheLeftButtonClicksTheNativeProgramUnderThePointer) {
  NativeWindow native("native-game");
  auto app = startWithInFront(native, "[Main]\nPncCode=1\nPnchT=100\n[Options]\nMouseButtons=1\n");
  ASSERT_TRUE(app);
  d.movePointer(kNativeX, kNativeY);
  EXPECT_TRUE(runUntilPressed(native, NativeWindow::Event::Kind::Button, kInputLeftButton, 5));
}

// Killed in the middle of a press, with nothing of the program left to let go: the compositor
// releases the keys its virtual keyboard held, and the guard clears the modifier state the
// compositor keeps for it.
TEST_F(KeyhammerWayland, AKillLeavesNothingHeldInANativeProgram) {
  NativeWindow native("native-game");
  auto app = startWithInFront(native, "[Main]\nPnchT=6000\nPShift=1\n");
  ASSERT_TRUE(app);
  ASSERT_EQ(d.command({"--start"}).status, 0);
  ASSERT_TRUE(WaitFor([&] {
    const auto events = native.events();
    return !events.empty() && events.back().kind == NativeWindow::Event::Kind::Modifiers &&
           events.back().code == kShiftMask;
  }));
  const double killed = d.now();
  app->kill();
  ASSERT_TRUE(app->exited(5000));
  for (unsigned key : {kInputEnter, kInputLeftShift}) {
    EXPECT_TRUE(WaitFor([&] { return LastIsUp(native, NativeWindow::Event::Kind::Key, key); }))
        << key << " stayed down";
    const auto events = native.eventsOf(NativeWindow::Event::Kind::Key, key);
    EXPECT_LT(events.back().ms - killed, 1000.0) << "released by the run, not at the kill";
  }
  EXPECT_TRUE(WaitFor([&] { return LastModifiers(native) == 0u; })) << "Shift stayed set";
}

// sway's recipe for a hold: a binding of the key's press runs --start, one of its release
// --stop. The run lasts while the key is held; the key itself is the compositor's.
TEST_F(KeyhammerWayland, SwaysHoldRecipeRunsWhileItsKeyIsHeld) {
  ASSERT_TRUE(Sway("bindsym --no-repeat F10 exec " + KeyhammerCommand("--start")));
  ASSERT_TRUE(Sway("bindsym --release F10 exec " + KeyhammerCommand("--stop")));
  NativeWindow native("native-game");
  auto app = startWithInFront(native, "[Main]\nPnchT=100\n");
  ASSERT_TRUE(app);
  d.press(kF10, false);
  const bool ran = WaitFor([&] {
    return PressesOf(native, NativeWindow::Event::Kind::Key, kInputEnter).downs.size() >= 5;
  });
  d.press(kF10, true);
  EXPECT_TRUE(ran) << "no run while F10 was held";
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }))
      << "the release did not stop the run";
  EXPECT_TRUE(
      WaitFor([&] { return LastIsUp(native, NativeWindow::Event::Kind::Key, kInputEnter); }));
  EXPECT_TRUE(native.eventsOf(NativeWindow::Event::Kind::Key, 68).empty())
      << "the binding's key reached the program";
  Sway("unbindsym --no-repeat F10");
  Sway("unbindsym --release F10");
}

// XWayland forgets a held key without a release when the keyboard leaves its windows: the
// program counts the check key released then, with either way of seeing it. A hold ends; a
// switch stays on, and the next press switches it off.
class FocusLeaving : public KeyhammerWayland, public ::testing::WithParamInterface<bool> {
 protected:
  // Keyhammer with these options, the check key seen as the parameter says, held down in the X
  // program in front until its run is on; false where it did not go on.
  bool startHoldingTheCheckKey(std::unique_ptr<ProgramUnderTest>& app, const std::string& options) {
    if (!g_wayland->focusXProgram()) return false;
    d.writeConf("[Main]\nPnchT=100\n[Options]\n" + options +
                "InstantCheck=" + (GetParam() ? "1" : "0") + "\n");
    app = start();
    if (!app->started()) return false;
    d.press(kPrintScreen, false);
    return WaitFor([&] { return app->caption() == "Keyhammer [連打中]"; });
  }
};

TEST_P(FocusLeaving, TheFocusLeavingXWaylandEndsAHold) {
  NativeWindow native("native-chat");
  ASSERT_TRUE(native.ready());
  std::unique_ptr<ProgramUnderTest> app;
  ASSERT_TRUE(startHoldingTheCheckKey(app, "Hold=1\n"));
  ASSERT_TRUE(native.focus());
  EXPECT_TRUE(WaitFor([&] { return app->caption() == "Keyhammer [休止中]"; }, 2000))
      << "the hold went on after the focus left";
  d.press(kPrintScreen, true);
}

TEST_P(FocusLeaving, ASwitchOnWhenTheFocusLeftGoesOffAtTheNextPress) {
  NativeWindow native("native-chat");
  ASSERT_TRUE(native.ready());
  std::unique_ptr<ProgramUnderTest> app;
  ASSERT_TRUE(startHoldingTheCheckKey(app, ""));
  ASSERT_TRUE(native.focus());
  d.press(kPrintScreen, true);
  ASSERT_TRUE(g_wayland->focusXProgram());
  EXPECT_EQ(app->caption(), "Keyhammer [連打中]");
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), "Keyhammer [休止中]");
}

INSTANTIATE_TEST_SUITE_P(Polled, FocusLeaving, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(FromKeyEvents, FocusLeaving, ::testing::Values(true));

// The compositor's list of windows names a native program: its app_id stands for the program's
// file name and its class, its title for the title.
TEST_F(KeyhammerWayland, AProfileMatchesANativeProgramByItsAppIdAndTitle) {
  constexpr unsigned kInputZ = 44;
  for (const char* match : {"Exe=native-g*\nTitle=native-game\n", "Class=NATIVE-GAME\n"}) {
    SCOPED_TRACE(match);
    NativeWindow native("native-game");
    auto app = startWithInFront(
        native, std::string("[Main]\nPnchT=100\n[Options]\nProfiles=1\n[Profile1]\nName=Native\n") +
                    match + "PncCode=90\n");
    ASSERT_TRUE(app);
    ASSERT_EQ(d.command({"--start"}).status, 0);
    EXPECT_TRUE(WaitFor([&] {
      return PressesOf(native, NativeWindow::Event::Kind::Key, kInputZ).downs.size() >= 3;
    })) << "the profile's key did not come";
    ASSERT_EQ(d.command({"--stop"}).status, 0);
    EXPECT_TRUE(native.eventsOf(NativeWindow::Event::Kind::Key, kInputEnter).empty())
        << "[Main]'s key came instead";
    app->requestClose();
    ASSERT_TRUE(app->exited(5000));
  }
}

// An X program in front is still named by the X server: its file name, which the compositor's
// list (its class as the app_id) does not know.
TEST_F(KeyhammerWayland, AnXProgramInFrontIsStillNamedByItsFileName) {
  constexpr int kZ = 90;
  ProgramWindow game(g_wayland->folder() / "x-game", "XGameClass", "X Game");
  ASSERT_TRUE(game.running());
  d.writeConf(
      "[Main]\nPnchT=100\n[Options]\nProfiles=1\n[Profile1]\nName=X\nExe=x-game\n"
      "PncCode=90\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  const auto focused = [&] {
    Window window = 0;
    int revert = 0;
    XGetInputFocus(g_display, &window, &revert);
    return window == game.handle();
  };
  ASSERT_TRUE(
      WaitFor([&] { return focused() || (Sway("[title=\"^X Game$\"] focus") && focused()); }));
  ASSERT_EQ(d.command({"--start"}).status, 0);
  EXPECT_TRUE(WaitFor([&] { return d.recorded({kZ}).size() >= 4; }))
      << "the profile's key did not come";
  ASSERT_EQ(d.command({"--stop"}).status, 0);
  EXPECT_TRUE(d.recorded({kEnter}).empty()) << "[Main]'s key came instead";
}

// A locked run follows the native window it started in: another in front, nothing pressed
// and the run waits; back in front, it goes on; closed, the run stops.
TEST_F(KeyhammerWayland, ALockedRunFollowsTheNativeWindowItStartedIn) {
  auto game = std::make_unique<NativeWindow>("native-game");
  NativeWindow chat("native-chat");
  ASSERT_TRUE(game->ready() && chat.ready());
  d.writeConf("[Main]\nPnchT=100\n[Options]\nLockWindow=1\n");
  auto app = start();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(game->focus());
  ASSERT_EQ(d.command({"--start"}).status, 0);
  ASSERT_TRUE(WaitFor([&] {
    return PressesOf(*game, NativeWindow::Event::Kind::Key, kInputEnter).downs.size() >= 2;
  }));
  ASSERT_TRUE(chat.focus());
  EXPECT_TRUE(WaitFor([&] { return d.command({"--status"}).out == "waiting\n"; }));
  // The game lost the keyboard (to Wayland, every key let go); the chat may see the release of
  // a key held as it came to the front, never a press.
  SleepMs(500);
  EXPECT_TRUE(PressesOf(chat, NativeWindow::Event::Kind::Key, kInputEnter).downs.empty())
      << "pressed into another window";
  game->clear();
  ASSERT_TRUE(game->focus());
  EXPECT_TRUE(WaitFor([&] {
    return PressesOf(*game, NativeWindow::Event::Kind::Key, kInputEnter).downs.size() >= 2;
  })) << "the run did not go on in its window";
  game.reset();
  EXPECT_TRUE(WaitFor([&] { return d.command({"--status"}).out == "paused\n"; }))
      << "the run outlived its window";
}

// Where the desktop's global-shortcuts portal is on the session bus, each check key is bound as
// a shortcut, and the portal's Activated and Deactivated are its press and release, whichever
// program has the keyboard.
class PortalShortcuts : public KeyhammerWayland {
 protected:
  void SetUp() override {
    KeyhammerWayland::SetUp();
    bus_ = std::make_unique<PrivateBus>();
    ASSERT_FALSE(bus_->address().empty()) << "no private bus";
    portal_ = std::make_unique<StandInPortal>(bus_->address());
    ASSERT_TRUE(portal_->serving());
  }
  // The bus goes before the driver counts the processes left.
  void TearDown() override {
    portal_.reset();
    bus_.reset();
    KeyhammerWayland::TearDown();
  }
  std::unique_ptr<KeyhammerProcess> startOnBus() {
    return std::make_unique<KeyhammerProcess>(g_display, g_program, g_wayland->folder(),
                                              std::vector<std::string>{},
                                              std::vector<std::pair<std::string, std::string>>{
                                                  {"DBUS_SESSION_BUS_ADDRESS", bus_->address()}});
  }
  bool statusIs(const std::string& status) {
    return WaitFor([&] { return d.command({"--status"}).out == status + "\n"; });
  }

  std::unique_ptr<PrivateBus> bus_;
  std::unique_ptr<StandInPortal> portal_;
};

TEST_F(PortalShortcuts, EachCheckKeyIsBoundWithItselfAsThePreferredTrigger) {
  d.writeConf(
      "[Main]\nChkCode=120\n[Options]\nBindings=1\n[Binding1]\nName=Attack\nChkCode=145\n"
      "PncCode=65\n[Binding2]\nName=Click\nChkCode=121\nPncCode=66\n");
  const auto app = startOnBus();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(WaitFor([&] { return !portal_->bindings().empty(); })) << "nothing bound";
  EXPECT_EQ(portal_->sessions(), 1);
  EXPECT_EQ(portal_->bindings().back(),
            (std::vector<StandInPortal::Shortcut>{
                {"check-key-120", "Keyhammer: F9", "F9"},
                {"check-key-121", "Keyhammer: F10", "F10"},
                {"check-key-145", "Keyhammer: Scroll Lock", "Scroll_Lock"}}));
}

// A hold through the portal, the check key polled or heard: the run lasts from Activated to
// Deactivated, its keys in the native program in front.
TEST_F(PortalShortcuts, ActivatedAndDeactivatedHoldTheRunInANativeProgram) {
  for (const char* instant : {"0", "1"}) {
    SCOPED_TRACE(std::string("InstantCheck=") + instant);
    NativeWindow native("native-game");
    ASSERT_TRUE(native.ready());
    d.writeConf(std::string("[Main]\nChkCode=120\nPnchT=100\n[Options]\nHold=1\nInstantCheck=") +
                instant + "\n");
    const auto app = startOnBus();
    ASSERT_TRUE(app->started());
    ASSERT_TRUE(native.focus());
    ASSERT_TRUE(WaitFor([&] { return !portal_->bindings().empty(); }));
    portal_->press("check-key-120", true);
    EXPECT_TRUE(statusIs("running"));
    EXPECT_TRUE(WaitFor([&] {
      return PressesOf(native, NativeWindow::Event::Kind::Key, kInputEnter).downs.size() >= 3;
    }));
    portal_->press("check-key-120", false);
    EXPECT_TRUE(statusIs("paused")) << "the hold outlived the shortcut's release";
    app->requestClose();
    ASSERT_TRUE(app->exited(5000));
  }
}

// The portal goes in the middle of a hold: the shortcut counts as released, the program carries
// on, and a portal that comes back gets the shortcuts again.
TEST_F(PortalShortcuts, APortalThatGoesAwayEndsNoProgram) {
  d.writeConf("[Main]\nChkCode=120\nPnchT=100\n[Options]\nHold=1\n");
  const auto app = startOnBus();
  ASSERT_TRUE(app->started());
  ASSERT_TRUE(WaitFor([&] { return !portal_->bindings().empty(); }));
  portal_->press("check-key-120", true);
  ASSERT_TRUE(statusIs("running"));
  portal_->leave();
  EXPECT_TRUE(statusIs("paused")) << "a hold went on with no portal to end it";
  portal_.reset();
  portal_ = std::make_unique<StandInPortal>(bus_->address());
  ASSERT_TRUE(portal_->serving());
  EXPECT_TRUE(WaitFor([&] { return !portal_->bindings().empty(); }))
      << "the portal that came back was not asked again";
  EXPECT_FALSE(app->exited(0));
}

// A backend named that cannot serve here is refused before any window, saying what is
// missing; X11's, named in a Wayland session, says its keys reach X programs only.
TEST_F(KeyhammerWayland, ABackendThatCannotServeIsRefusedBeforeAnyWindow) {
  const std::pair<const char*, const char*> refusals[] = {
      {"pigeon", "no input backend is called 'pigeon'"},
      // Missing, or not the session user's to write: either way named.
      {"uinput", "the input backend 'uinput' cannot serve here:"},
      {"uinput", "/dev/uinput"},
  };
  for (const auto& [backend, why] : refusals) {
    const CommandRun refused = d.command({"--input", backend});
    EXPECT_EQ(refused.status, 2) << backend;
    EXPECT_NE(refused.err.find(why), std::string::npos) << refused.err;
    EXPECT_FALSE(FindTopLevelWindow(g_display, [](const std::string& name) {
      return name.starts_with("Keyhammer");
    })) << "a window before the refusal";
  }
  auto app = start({"--input", "x11"});
  ASSERT_TRUE(app->started());
  std::ifstream errors(g_wayland->folder() / "stderr.txt");
  const std::string said(std::istreambuf_iterator<char>(errors), {});
  EXPECT_NE(said.find("they reach X11 programs only"), std::string::npos) << said;
}

}  // namespace
