/*
 * Checks how an input backend is picked from an ordered list of offers, by session type or by
 * name, and the text that explains the pick. A choice holds either an index into the offers or a
 * refusal.
 */
#include <gtest/gtest.h>

#include "desktop/InputChoice.h"

namespace {

// Order is preference: wlroots comes first but has a reason not to serve, so a Wayland session
// gets kde, index 1.
const std::vector<InputOffer> kOffers{
    {"wlroots", "the compositor offers no virtual keyboard", true},
    {"kde", std::nullopt, true},
    {"uinput", std::nullopt, true},
    {"x11", std::nullopt, false}};

TEST(InputChoice, AWaylandSessionTakesTheFirstWaylandBackendThatServes) {
  EXPECT_EQ(ChooseInput(kOffers, true).chosen, 1u);
  EXPECT_FALSE(ChooseInput(kOffers, true).keysReachXOnly);
  EXPECT_EQ(ChooseInput(kOffers, false).chosen, 3u) << "outside Wayland: X11's";
  EXPECT_FALSE(ChooseInput(kOffers, false).keysReachXOnly) << "X programs are all there are";
  std::vector<InputOffer> xOnly = kOffers;
  for (InputOffer& offer : xOnly) {
    // With each Wayland backend ruled out, only x11 at index 3 is left.
    if (offer.forWayland) offer.whyNot = "no";
  }
  const InputChoice lastResort = ChooseInput(xOnly, true);
  EXPECT_EQ(lastResort.chosen, 3u);
  EXPECT_TRUE(lastResort.keysReachXOnly) << "the last resort: keys reach X programs only";
  EXPECT_TRUE(ChooseInput(kOffers, true, "x11").keysReachXOnly) << "named, the same";
  // Only the closing line is compared, cut out from its last 'a start'.
  EXPECT_EQ(InputList(xOnly, true).substr(InputList(xOnly, true).rfind("a start")),
            "a start takes x11: its keys reach X11 programs only\n");
}

TEST(InputChoice, ANamedBackendIsTakenOrRefusedWithWhy) {
  // A name overrides the session type: uinput is taken even outside Wayland.
  EXPECT_EQ(ChooseInput(kOffers, false, "uinput").chosen, 2u);
  const InputChoice refused = ChooseInput(kOffers, true, "wlroots");
  EXPECT_FALSE(refused.chosen);
  EXPECT_EQ(refused.refusal,
            "the input backend 'wlroots' cannot serve here: the compositor offers no virtual "
            "keyboard");
  EXPECT_EQ(ChooseInput(kOffers, true, "xdotool").refusal,
            "no input backend is called 'xdotool'; there are wlroots, kde, uinput, x11");
}

TEST(InputChoice, TheListSaysWhatEachCanDoAndWhatAStartTakes) {
  EXPECT_EQ(InputList(kOffers, true),
            "wlroots: cannot serve here: the compositor offers no virtual keyboard\n"
            "kde: can serve here\n"
            "uinput: can serve here\n"
            "x11: can serve here\n"
            "a start takes kde\n");
}

}  // namespace
