#include <gtest/gtest.h>

#include <vector>

#include "fakes/FakeSystemWindows.h"
#include "fakes/RunsHarness.h"
#include "ports/KeysWithShortcuts.h"

namespace {

// Every key a run checks is bound once: the window's (a profile keeps it), each binding's; a
// mouse button is no shortcut.
TEST(CheckKeyShortcuts, TheRunsBindEveryCheckKeyButMouseButtons) {
  const struct {
    const char* conf;
    std::vector<std::uint16_t> bound;
  } cases[] = {
      {"[Main]\nChkCode=120\n", {120}},
      {"[Main]\nChkCode=120\n[Options]\nProfiles=1\nBindings=1\n"
       "[Profile1]\nName=G\nExe=g.exe\nChkCode=119\n[Profile2]\nName=H\nExe=h.exe\nChkCode=120\n"
       "[Binding1]\nChkCode=122\nPncCode=65\n[Binding2]\nChkCode=121\nPncCode=66\n",
       {120, 121, 122}},
      {"[Main]\nChkCode=4\n[Options]\nMouseButtons=1\n", {}},
  };
  for (const auto& example : cases) {
    SCOPED_TRACE(example.conf);
    RunsHarness h;
    h.setConf(example.conf);
    h.create();
    EXPECT_EQ(h.shortcuts.bound, example.bound);
  }
}

class NoKeysDown : public KeyState {
 public:
  std::uint16_t keyState(std::int32_t) override { return 0; }
  std::uint16_t buttonState(std::uint8_t) override { return 0; }
};

struct KeysWithShortcutsTest : ::testing::Test {
  FakeKeyEvents events;
  NoKeysDown state;
  FakeShortcuts shortcuts;
  KeysWithShortcuts keys{events, state, shortcuts};
  std::vector<std::pair<std::uint16_t, bool>> told;
  int letGo = 0;

  KeysWithShortcutsTest() {
    keys.setReceiver([this](std::uint16_t key, bool down) { told.emplace_back(key, down); });
    keys.setOnKeysLetGo([this] { ++letGo; });
  }
};

// A shortcut's press is its key's, heard and read alike; the system's own keys come through.
TEST_F(KeysWithShortcutsTest, AShortcutsPressIsItsKeysPressHeardAndRead) {
  shortcuts.press(120, true);
  EXPECT_NE(keys.keyState(120) & KeyDownBit, 0);
  EXPECT_EQ(keys.keyState(121) & KeyDownBit, 0);
  shortcuts.press(120, false);
  EXPECT_EQ(keys.keyState(120) & KeyDownBit, 0);
  events.move(44, true);
  EXPECT_EQ(told,
            (std::vector<std::pair<std::uint16_t, bool>>{{120, true}, {120, false}, {44, true}}));
}

// The keyboard leaving XWayland lets go of XWayland's keys, not of a shortcut held.
TEST_F(KeysWithShortcutsTest, TheKeyboardLeavingXWaylandLetsGoOfNoShortcut) {
  shortcuts.press(120, true);
  events.letGo();
  EXPECT_EQ(letGo, 0);
  shortcuts.press(120, false);
  events.letGo();
  EXPECT_EQ(letGo, 1);
}

}  // namespace
