#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/SharedKeyboard.h"
#include "fakes/FakeKeyboard.h"

namespace {

struct SharedKeyboardFixture : ::testing::Test {
  SimulatedClock clock;
  FakeKeyboard system{clock};
  SharedKeyboard shared{system};
  SharedKeyboard::Hand a{shared};
  SharedKeyboard::Hand b{shared};

  std::vector<std::string> sent() const {
    std::vector<std::string> what;
    for (const SystemEvent& event : system.events) what.push_back(event.what);
    return what;
  }
};

// Two runs with Shift: Shift goes down with the first press and up with the last release.
TEST_F(SharedKeyboardFixture, AKeyHeldByTwoRunsGoesUpWithTheLastRelease) {
  a.sendKey(13, false, {});
  a.sendKey(16, false, {});
  b.sendKey(65, false, {});
  b.sendKey(16, false, {});
  a.sendKey(13, true, {});
  a.sendKey(16, true, {});
  EXPECT_TRUE(system.keyState(16) & KeyDownBit) << "b still holds Shift";
  b.sendKey(65, true, {});
  b.sendKey(16, true, {});
  EXPECT_EQ(sent(),
            (std::vector<std::string>{"13 down", "16 down", "65 down", "13 up", "65 up", "16 up"}));
  EXPECT_FALSE(system.anyInjectedKeyDown());
}

TEST_F(SharedKeyboardFixture, ButtonsAreCountedApartFromKeys) {
  a.sendButton(1, false);
  b.sendButton(1, false);
  b.sendKey(1, true, {});  // a key of the same code is not the button
  a.sendButton(1, true);
  EXPECT_TRUE(system.buttonState(1) & KeyDownBit);
  b.sendButton(1, true);
  EXPECT_EQ(sent(), (std::vector<std::string>{"button 1 down", "1 up", "button 1 up"}));
}

// A stop sends its release whether or not the key is down: it reaches the system unless
// another run holds the key, and never counts twice.
TEST_F(SharedKeyboardFixture, AReleaseOfWhatTheRunDoesNotHoldNeverCutsAnothersPress) {
  a.sendKey(16, true, {});
  b.sendKey(16, false, {});
  a.sendKey(16, true, {});
  a.sendKey(16, true, {});
  EXPECT_TRUE(system.keyState(16) & KeyDownBit);
  b.sendKey(16, true, {});
  EXPECT_EQ(sent(), (std::vector<std::string>{"16 up", "16 down", "16 up"}));
}

TEST_F(SharedKeyboardFixture, AHandThatGoesLetsGoOfWhatItHolds) {
  {
    SharedKeyboard::Hand gone(shared);
    gone.sendKey(13, false, {});
    gone.sendButton(2, false);
    a.sendKey(13, false, {});
  }
  EXPECT_EQ(sent(), (std::vector<std::string>{"13 down", "button 2 down", "button 2 up"}));
  a.sendKey(13, true, {});
  EXPECT_FALSE(system.anyInjectedKeyDown());
}

}  // namespace
