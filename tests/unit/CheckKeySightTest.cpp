// The check key seen from the system's key events the moment it moves, not polled.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/RunsHarness.h"
#include "fakes/WindowHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

template <typename Harness>
class KeyEventsOn : public ::testing::Test {
 protected:
  void create(const std::string& conf) {
    h.setConf(conf);
    h.create();
  }
  // The system tells of a key at this moment.
  void key(std::uint64_t at, std::uint16_t code, bool down) {
    h.clock.advanceTo(at);
    h.keyboard.userHeld.erase(code);
    if (down) h.keyboard.userHeld.insert(code);
    h.run([&] { h.keyEvents.move(code, down); });
  }
  Harness h;
};
// The runs alone; and where the window is what a test is about (edit mode, its menu), the window.
using InstantCheck = KeyEventsOn<RunsHarness>;
using InstantCheckInTheWindow = KeyEventsOn<WindowHarness>;

TEST_F(InstantCheck, APressStartsAndStopsAtOnceAndNothingPollsMeanwhile) {
  create("[Main]\nScanT=2000\n[Options]\nInstantCheck=1\n");
  EXPECT_EQ(h.keyEvents.heard, KeyEventSource::Heard::Keys);
  EXPECT_FALSE(h.scan().enabled()) << "a poll would wake the program";
  key(1000, 44, true);
  key(1005, 44, false);  // 5 ms, far shorter than the scan interval
  EXPECT_EQ(h.display.caption, "Keyhammer [連打中]");
  key(1601, 44, true);
  key(1606, 44, false);
  EXPECT_EQ(h.keyboard.events,
            (Events{{1000, "beep"}, {1400, "13 down"}, {1601, "13 up"}, {1601, "beep"}}));
  EXPECT_FALSE(h.scan().enabled());
}

// Auto-repeat sends the press again and again: still one switch.
TEST_F(InstantCheck, AutoRepeatTogglesOnceAndOtherKeysDoNothing) {
  create("[Options]\nInstantCheck=1\n");
  key(100, 44, true);
  for (std::uint64_t at = 600; at < 1000; at += 33) key(at, 44, true);
  key(1000, 13, true);  // other keys, the punch key among them, are not the check key
  key(1010, 65, true);
  key(1020, 65, false);
  EXPECT_TRUE(h.running());
  key(1100, 44, false);
  key(1200, 44, true);
  EXPECT_FALSE(h.running());
}

TEST_F(InstantCheck, HoldRunsFromThePressToTheRelease) {
  create("[Main]\nPnchT=100\n[Options]\nInstantCheck=1\nHold=1\n");
  key(100, 44, true);
  key(275, 44, false);
  h.clock.advanceTo(600);
  EXPECT_EQ(h.keyboard.events, (Events{{100, "beep"},
                                       {150, "13 down"},
                                       {200, "13 up"},
                                       {250, "13 down"},
                                       {275, "13 up"},
                                       {275, "beep"}}));
}

// The run's own key-downs are key events too: as with the poll, a check key that the run
// presses itself stops the run at its first press once the user has let go.
TEST_F(InstantCheck, TheRunsOwnKeyStopsItAsThePollWould) {
  create("[Main]\nChkCode=16\nPShift=1\n[Options]\nInstantCheck=1\n");
  key(100, 16, true);
  key(150, 16, false);
  h.clock.advanceTo(500);
  key(500, 160, true);  // the run's own left Shift, at its first press
  EXPECT_FALSE(h.running());
  EXPECT_EQ(h.keyboard.events.back(), (SystemEvent{500, "beep"}));
}

TEST_F(InstantCheckInTheWindow, EditModeIgnoresTheCheckKeyAndApplyDoesNotPoll) {
  create("[Options]\nInstantCheck=1\n");
  h.click();
  key(100, 44, true);
  key(200, 44, false);
  EXPECT_FALSE(h.running());
  h.click();
  EXPECT_FALSE(h.scan().enabled());
  key(1000, 44, true);
  EXPECT_TRUE(h.running());
}

// A locked run keeps the scan ticks, to let go the moment another window comes in front; they
// stop with it.
TEST_F(InstantCheck, ALockedRunLooksAtTheWindowInFrontBetweenItsPunches) {
  create("[Main]\nScanT=50\n[Options]\nInstantCheck=1\nLockWindow=1\n");
  key(100, 44, true);
  key(110, 44, false);
  EXPECT_TRUE(h.scan().enabled());
  h.clock.advanceTo(520);  // Enter down since 500
  h.frontWindow.inFront = 2;
  h.clock.advanceTo(560);  // the scan tick at 560 lets go
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  EXPECT_EQ(h.display.status, "待機中");
  key(600, 44, true);
  EXPECT_FALSE(h.running());
  EXPECT_FALSE(h.scan().enabled());
}

TEST_F(InstantCheckInTheWindow, TheMenuChoiceSwitchesBetweenThePollAndTheEvents) {
  create("");
  EXPECT_EQ(h.keyEvents.heard, KeyEventSource::Heard::Nothing);
  EXPECT_TRUE(h.scan().enabled());
  h.run([&] { h.window.mnuOptionClick(Option::InstantCheck); });
  EXPECT_EQ(h.keyEvents.heard, KeyEventSource::Heard::Keys);
  EXPECT_FALSE(h.scan().enabled());
  h.run([&] { h.window.mnuOptionClick(Option::InstantCheck); });
  EXPECT_EQ(h.keyEvents.heard, KeyEventSource::Heard::Nothing);
  EXPECT_TRUE(h.scan().enabled());
  EXPECT_EQ(h.conf(), "[Options]\nInstantCheck=0\n");
}

// The mouse is heard only while the check key is a button: its moves would wake the program.
TEST_F(InstantCheckInTheWindow, TheMouseIsHeardOnlyWhileTheCheckKeyIsAButton) {
  using Heard = KeyEventSource::Heard;
  create("[Main]\nChkCode=5\n[Options]\nInstantCheck=1\nMouseButtons=1\n");
  EXPECT_EQ(h.keyEvents.heard, Heard::KeysAndButtons);
  h.click();
  h.cmbCheckKey.setText("F1");
  h.click();
  EXPECT_EQ(h.keyEvents.heard, Heard::Keys);
  h.click();
  h.cmbCheckKey.setText("X1ボタン");
  h.click();
  EXPECT_EQ(h.keyEvents.heard, Heard::KeysAndButtons);
  h.run([&] { h.window.mnuOptionClick(Option::MouseButtons); });
  EXPECT_EQ(h.keyEvents.heard, Heard::Keys) << "without the buttons, code 5 is no button";
  h.run([&] { h.window.mnuOptionClick(Option::MouseButtons); });
  h.run([&] { h.window.mnuOptionClick(Option::InstantCheck); });
  EXPECT_EQ(h.keyEvents.heard, Heard::Nothing);
}

// A server without XInput 2 tells of no key events: the check key is polled as ever.
TEST_F(InstantCheck, WhereTheSystemTellsOfNoKeyEventsTheCheckKeyIsPolled) {
  h.keyEvents.systemTells = false;
  create("[Options]\nInstantCheck=1\n");
  EXPECT_EQ(h.keyEvents.heard, KeyEventSource::Heard::Nothing);
  EXPECT_TRUE(h.scan().enabled());
  h.pressCheckKey(100);
  EXPECT_TRUE(h.running());
}

// The keyboard leaves the windows keys are seen in (XWayland's, for a Wayland program) while
// the check key is down: no release comes, and the key state reads it up. Polled or from
// events, the key counts as released at once.
class KeysLetGo : public InstantCheck, public ::testing::WithParamInterface<bool> {
 protected:
  void create(const std::string& main, const std::string& options) {
    InstantCheck::create("[Main]\nPnchT=100\n" + main + "[Options]\n" + options +
                         (GetParam() ? "InstantCheck=1\n" : ""));
  }
  void press(std::uint64_t at) {
    h.clock.advanceTo(at);
    h.keyboard.userHeld.insert(44);
    if (GetParam()) h.run([&] { h.keyEvents.move(44, true); });
  }
  void leave(std::uint64_t at) {
    h.clock.advanceTo(at);
    h.keyboard.userHeld.erase(44);
    h.run([&] { h.keyEvents.letGo(); });
  }
};

TEST_P(KeysLetGo, AHoldEndsTheMomentTheKeyboardLeaves) {
  create("", "Hold=1\n");
  press(100);
  h.clock.advanceTo(200);
  ASSERT_TRUE(h.running());
  leave(213);
  EXPECT_FALSE(h.running());
  EXPECT_EQ(h.keyboard.events.back(), (SystemEvent{213, "beep"}));
}

// The key pressed again before any poll could see it up is a fresh press: the switch goes off.
TEST_P(KeysLetGo, TheNextPressIsAFreshOne) {
  create("ScanT=80\n", "");
  press(100);
  h.clock.advanceTo(200);
  ASSERT_TRUE(h.running());
  leave(230);
  EXPECT_TRUE(h.running()) << "a switch stays on";
  press(235);
  h.clock.advanceTo(300);
  EXPECT_FALSE(h.running());
}

TEST_P(KeysLetGo, ACheckKeyThatIsAButtonIsNoKeyboardsKey) {
  create("ChkCode=5\n", "Hold=1\nMouseButtons=1\n");
  h.clock.advanceTo(100);
  h.keyboard.userButtons.insert(5);
  if (GetParam()) h.run([&] { h.keyEvents.move(5, true); });
  h.clock.advanceTo(200);
  ASSERT_TRUE(h.running());
  h.run([&] { h.keyEvents.letGo(); });
  EXPECT_TRUE(h.running());
}

INSTANTIATE_TEST_SUITE_P(Polled, KeysLetGo, ::testing::Values(false));
INSTANTIATE_TEST_SUITE_P(FromKeyEvents, KeysLetGo, ::testing::Values(true));

}  // namespace
