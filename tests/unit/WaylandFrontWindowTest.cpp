#include "platform/wayland/WaylandFrontWindow.h"

#include <gtest/gtest.h>

#include <map>

#include "fakes/FakeSystemWindows.h"

namespace {

class FakeToplevels : public Toplevels {
 public:
  std::optional<FrontWindow::Id> activated() const override { return active; }
  bool exists(FrontWindow::Id toplevel) const override { return names.contains(toplevel); }
  WindowIdentity identify(FrontWindow::Id toplevel) const override {
    const auto found = names.find(toplevel);
    return found == names.end() ? WindowIdentity{} : found->second;
  }
  std::optional<FrontWindow::Id> active;
  std::map<FrontWindow::Id, WindowIdentity> names;
};

class WaylandFrontWindowTest : public ::testing::Test {
 protected:
  WaylandFrontWindowTest() {
    x.inFront = 0x400007;
    x.existing = {0x400007};
    x.identities[0x400007] = {"game.exe", {"game.exe", "Wine"}, "Game"};
    toplevels.names[3] = {"foot", {"foot"}, "~"};
    toplevels.names[5] = {"native-game", {"native-game"}, "Native Game"};
  }
  FakeFrontWindow x;
  FakeToplevels toplevels;
  bool xHasKeyboard = false;
  WaylandFrontWindow front{x, x, [this] { return xHasKeyboard; }, &toplevels};
};

TEST_F(WaylandFrontWindowTest, ANativeWindowInFrontIsNamedByItsAppIdAndTitle) {
  toplevels.active = 5;
  const FrontWindow::Id window = front.front();
  ASSERT_NE(window, FrontWindow::NoWindow);
  EXPECT_EQ(front.identify(window),
            (WindowIdentity{"native-game", {"native-game"}, "Native Game"}));
  EXPECT_TRUE(front.exists(window));
  toplevels.names.erase(5);
  EXPECT_FALSE(front.exists(window)) << "a closed window still counted";
}

// While XWayland has the keyboard the X server names the window, its program's file included;
// the compositor's entry for it (named by its class only) is not asked.
TEST_F(WaylandFrontWindowTest, WhileXWaylandHasTheKeyboardTheXServerSaysWhichWindow) {
  toplevels.active = 3;
  xHasKeyboard = true;
  const FrontWindow::Id window = front.front();
  EXPECT_EQ(window, x.inFront);
  EXPECT_EQ(front.identify(window).program, "game.exe");
  EXPECT_TRUE(front.exists(window));
  // Keyhammer's own window, or none the X side counts: none in front.
  x.inFront = FrontWindow::NoWindow;
  EXPECT_EQ(front.front(), FrontWindow::NoWindow);
}

// The compositor's windows and X's never share an id, whatever numbers each side gives.
TEST_F(WaylandFrontWindowTest, ANativeWindowIsNeverTakenForAnXWindowOfTheSameNumber) {
  toplevels.names[0x400007] = {"other", {"other"}, "Other"};
  toplevels.active = 0x400007;
  const FrontWindow::Id native = front.front();
  EXPECT_NE(native, x.inFront);
  EXPECT_EQ(front.identify(native).program, "other");
  toplevels.names.erase(0x400007);
  EXPECT_FALSE(front.exists(native));
  EXPECT_TRUE(front.exists(x.inFront));
}

TEST_F(WaylandFrontWindowTest, NoWindowIsActivatedNoneIsInFront) {
  EXPECT_EQ(front.front(), FrontWindow::NoWindow);
}

// A desktop that keeps its list to itself: nothing in front, and the system says it cannot
// tell, so the options that follow the window in front are settled off.
TEST_F(WaylandFrontWindowTest, WithoutTheCompositorsListNothingCanTell) {
  WaylandFrontWindow blind(
      x, x, [] { return true; }, nullptr);
  EXPECT_FALSE(blind.available());
  EXPECT_EQ(blind.front(), FrontWindow::NoWindow);
  EXPECT_TRUE(front.available());
}

}  // namespace
