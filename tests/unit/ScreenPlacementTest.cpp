/*
 * Checks where a window opens: a stored position is kept while part of the window can be reached
 * and is otherwise moved onto a work area, and a dialog is centred over its owner but held inside
 * one. The first rule runs as a parameterised suite over two monitors, the second as a plain
 * table.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <climits>

#include "ui/ScreenPlacement.h"

namespace {

constexpr WindowFrame kFrame{303, 102, 23};
// A 1920 x 1040 work area above a task bar, and a second monitor to its left, lower down.
const std::vector<ScreenRect> kTwoScreens{{0, 0, 1920, 1040}, {-1280, 200, 0, 1224}};

struct PlacementCase {
  const char* name;
  ScreenPosition stored;
  std::vector<ScreenRect> workAreas;
  ScreenPosition expected;
};

// Shares the unnamed namespace with PlacementCase so that GoogleTest's lookup finds it and
// failures show the case name.
void PrintTo(const PlacementCase& c, std::ostream* out) {
  *out << c.name;
}

class ScreenPlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(ScreenPlacementTest, OpensWhereStoredUnlessOffEveryScreen) {
  const PlacementCase& c = GetParam();
  EXPECT_EQ(KeepReachable(c.stored, kFrame, c.workAreas), c.expected);
}

// Right and bottom edges are exclusive: y = 1040 is already off the first area and moves up by 23
// to 1017. The names become test name suffixes, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScreenPlacementTest,
    ::testing::Values(
        PlacementCase{"OnThePrimary", {30, 40}, kTwoScreens, {30, 40}},
        PlacementCase{"OnTheLeftMonitorAtNegativeX", {-900, 300}, kTwoScreens, {-900, 300}},
        PlacementCase{"OnlyAStripVisibleStays", {1910, 1030}, kTwoScreens, {1910, 1030}},
        PlacementCase{"MinimisedMarker", {-32000, -32000}, kTwoScreens, {-1280, 200}},
        PlacementCase{"FarRight", {5000, 100}, kTwoScreens, {1920 - 303, 100}},
        PlacementCase{"BelowTheTaskBar", {400, 1040}, kTwoScreens, {400, 1040 - 23}},
        PlacementCase{"AboveTheLeftMonitor", {-600, -500}, kTwoScreens, {-600, 200}},
        PlacementCase{"ExtremesOfTheStoredRange", {INT_MAX, INT_MIN}, kTwoScreens, {1617, 0}},
        PlacementCase{"NoWorkAreaKnown", {-32000, -32000}, {}, {-32000, -32000}},
        PlacementCase{"ScreenNarrowerThanTheWindow", {900, 10}, {{0, 0, 200, 600}}, {0, 10}}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

// Half the size difference is added to the owner's corner: 100 + (303 - 250) / 2 = 126 and 100 +
// (102 - 130) / 2 = 86. The result is then clamped, so 1826 becomes 1920 - 250 = 1670.
TEST(CenteredOver, CentredOnTheOwnerAndWhollyOnItsWorkArea) {
  const ScreenRect area{0, 0, 1920, 1040};
  struct Case {
    const char* name;
    ScreenRect owner;
    ScreenPosition expected;
  };
  // A 250 x 130 dialog over a 303 x 102 window.
  const Case cases[] = {
      {"centred", {100, 100, 403, 202}, {126, 86}},
      {"owner at the top left corner", {0, 0, 303, 102}, {26, 0}},
      {"owner partly off the right edge", {1800, 500, 2103, 602}, {1670, 486}},
      {"owner below the work area", {600, 1020, 903, 1122}, {626, 910}},
      {"owner on a screen left of the primary", {-300, 100, 3, 202}, {0, 86}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CenteredOver(c.owner, 250, 130, area), c.expected) << c.name;
  }
  // When the dialog cannot fit, the top left corner of the area wins, which keeps its start
  // visible.
  EXPECT_EQ(CenteredOver({100, 100, 403, 202}, 2500, 1300, area), (ScreenPosition{0, 0}))
      << "larger than the area";
}

}  // namespace
