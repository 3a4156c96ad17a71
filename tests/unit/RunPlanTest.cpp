// Which runs may run beside each other, what each binding is called, and what the runs are made
// of.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/RunPlan.h"

// GoogleTest finds this printer by argument-dependent lookup, so it stands outside the unnamed
// namespace, beside RunVerdict. An empty otherBinding prints as "window", even in a verdict
// without a fault.
void PrintTo(const RunVerdict& verdict, std::ostream* out) {
  *out << "{fault " << static_cast<int>(verdict.fault) << ", other "
       << (verdict.otherBinding ? std::to_string(*verdict.otherBinding) : "window") << "}";
}

namespace {

constexpr std::int32_t kF1 = 112, kF2 = 113, kF3 = 114;

// Only the two keys and the cycle are named here. Modifiers stay unnamed, so a pair made this way
// also holds the Shift of kWindow, which several verdicts below depend on.
Binding Pair(std::int32_t checkKey, std::int32_t punchKey, std::int32_t interval = 100,
             std::string name = "") {
  return {std::move(name), {.checkKey = checkKey, .punchKey = punchKey, .punchInterval = interval}};
}

// verdicts[i] belongs to bindings[i], and an empty {} there means the binding may run.
struct BindingCase {
  const char* what;
  std::vector<Binding> bindings;
  std::vector<RunVerdict> verdicts;
};

// The window: Print Screen (44) switches Enter (13) with Shift.
const RunPair kWindow{44, 13, 800, {.shift = true}, {}};

TEST(JudgeRuns, WhichBindingsMayRun) {
  using enum RunFault;
  // Each of these lacks one of the two keys. Neither key is borrowed from the window, so both
  // bindings come out Incomplete.
  const Binding noPunch{"", {.checkKey = kF1}};
  const Binding noCheck{"", {.punchKey = 65}};
  // Left empty on purpose: a verdict whose other side is no binding index points at the window's
  // own run.
  const std::optional<std::size_t> window;
  // The number in a verdict is the index of the binding it collides with, which can be the judged
  // binding itself. With Pair(112, 65) and Pair(113, 112), the second presses the F1 that the
  // first checks, so it gets {PressesCheckKey, 0}. Where three bindings share F3, the third names
  // binding 0 and not 1, because 1 was already refused and holds no key.
  const BindingCase cases[] = {
      {"two that may", {Pair(kF1, 65), Pair(kF2, 66)}, {{}, {}}},
      {"incomplete", {noPunch, noCheck}, {{Incomplete}, {Incomplete}}},
      {"the window's check key", {Pair(44, 65)}, {{CheckKeyTaken, window}}},
      {"an earlier binding's", {Pair(kF1, 65), Pair(kF1, 66)}, {{}, {CheckKeyTaken, 0}}},
      {"an incomplete binding takes none", {noPunch, Pair(kF1, 66)}, {{Incomplete}, {}}},
      {"the window's punch key", {Pair(13, 65)}, {{CheckKeyPressed, window}}},
      {"the window's Shift, by either side",
       {{"", {.checkKey = 160, .punchKey = 65, .shift = false}}},
       {{CheckKeyPressed, window}}},
      {"Shift it holds itself", {Pair(160, 65)}, {{CheckKeyPressed, 0}}},
      {"its own punch key", {Pair(kF1, kF1)}, {{CheckKeyPressed, 0}}},
      {"pressing the window's check key", {Pair(kF1, 44)}, {{PressesCheckKey, window}}},
      {"pressing an earlier binding's check key: the presser goes",
       {Pair(kF1, 65), Pair(kF2, kF1)},
       {{}, {PressesCheckKey, 0}}},
      {"a refused binding refuses no other",
       {Pair(44, kF2), Pair(kF2, 66)},
       {{CheckKeyTaken, window}, {}}},
      {"a side checked is a generic Shift pressed",
       {{"", {.checkKey = kF3, .punchKey = 16, .shift = false}},
        {"", {.checkKey = 161, .punchKey = 66, .shift = false}}},
       {{}, {CheckKeyPressed, window}}},
      {"the two codes of 半角/全角 are one key",
       {Pair(243, 65), Pair(kF2, 244)},
       {{}, {PressesCheckKey, 0}}},
      {"a binding's own Ctrl",
       {{"", {.checkKey = 17, .punchKey = 65, .ctrl = true}}},
       {{CheckKeyPressed, 0}}},
      {"a taken key counts once",
       {Pair(kF3, 65), Pair(kF3, 66), Pair(kF3, 67)},
       {{}, {CheckKeyTaken, 0}, {CheckKeyTaken, 0}}},
      {"a cycle that presses nothing, or wraps",
       {Pair(kF1, 65, 1), Pair(kF2, 66, -200), Pair(kF3, 67, 1000000)},
       {{CycleOutOfRange}, {CycleOutOfRange}, {CycleOutOfRange}}},
  };
  for (const BindingCase& c : cases) {
    // Whole vectors are compared, so a missing or surplus verdict fails as well as a wrong one.
    EXPECT_EQ(JudgeRuns(kWindow, c.bindings, {}).bindings, c.verdicts) << c.what;
  }
}

// A profile plays in the window's run: it may press the window's own check key, as the window
// may, but never a binding's.
TEST(JudgeRuns, AProfileThatPressesABindingsCheckKeyIsSkipped) {
  const std::vector<Binding> bindings{Pair(kF1, 65, 100, "Skill")};
  // Only the first and last profiles fail: F1 is the check key of binding 0, and a cycle of 1 is
  // out of range. Key 44 is the check key of kWindow itself, which a profile may press.
  const std::vector<Profile> profiles{{"Presses F1", "game.exe", "", "", {.punchKey = kF1}},
                                      {"Presses its own key", "a.exe", "", "", {.punchKey = 44}},
                                      {"Plain", "b.exe", "", "", {.punchKey = 66}},
                                      {"Cycle of 1", "c.exe", "", "", {.punchInterval = 1}}};
  const RunVerdicts verdicts = JudgeRuns(kWindow, bindings, profiles);
  EXPECT_EQ(verdicts.profiles,
            (std::vector<RunVerdict>{
                {RunFault::PressesCheckKey, 0}, {}, {}, {RunFault::CycleOutOfRange}}));
  // The plan drops the two faulted profiles and keeps the others in order, so the second one
  // listed moves to index 0.
  const RunPlan plan = PlanRuns({}, {.bindings = true}, profiles, bindings);
  ASSERT_EQ(plan.profiles.size(), 2u);
  EXPECT_EQ(plan.profiles[0].name, "Presses its own key");
}

// As the dialog sets it, a binding is refused whichever of the two runs comes first.
TEST(JudgeBindingAsSet, TheBindingBeingSetIsTheOneRefused) {
  // Binding 1 presses F1, the check key of binding 0. Setting 0 reports that its check key is
  // pressed by 1; setting 1 reports that it presses the check key of 0.
  const std::vector<Binding> bindings{Pair(kF1, 65), Pair(kF2, kF1)};
  EXPECT_EQ(JudgeBindingAsSet(kWindow, bindings, 0), (RunVerdict{RunFault::CheckKeyPressed, 1}));
  EXPECT_EQ(JudgeBindingAsSet(kWindow, bindings, 1), (RunVerdict{RunFault::PressesCheckKey, 0}));
  EXPECT_EQ(JudgeBindingAsSet(kWindow, {Pair(kF1, 65), Pair(kF3, 66)}, 1), RunVerdict{});
}

TEST(RefuseWindowChange, TheWindowMayNotMeetABindingThatRuns) {
  const std::vector<Binding> bindings{Pair(kF1, 65, 100, "Skill")};
  // Turns a refusal into its English message and an accepted change into an empty string. Only
  // InterfaceError is caught, so another exception type still fails the test.
  const auto refusal = [&](const RunPair& after) -> std::string {
    try {
      RefuseWindowChange(kWindow, after, bindings);
    } catch (const InterfaceError& error) {
      return error.message(Language::English);
    }
    return "";
  };
  // Each copy differs from kWindow in one value, so a refusal can be traced to that value.
  // Dropping Shift only frees a key and must pass.
  RunPair checks = kWindow, presses = kWindow, shift = kWindow;
  checks.checkKey = kF1;
  presses.punchKey = kF1;
  shift.modifiers.shift = false;
  EXPECT_EQ(refusal(checks), "This hotkey is taken by Skill");
  EXPECT_EQ(refusal(presses), "This key is the hotkey of Skill");
  EXPECT_EQ(refusal(shift), "");
  // A binding that did not run beside the window before stays as it was.
  EXPECT_NO_THROW(RefuseWindowChange(presses, presses, bindings));
}

TEST(BindingNames, EachBindingIsCalledByOneNameOfItsOwn) {
  // One byte past the limit, the shortest name that must be replaced.
  const std::string tooLong(kMostBindingNameBytes + 1, 'x');
  // An unusable name becomes "Binding" plus the position counted from 1. The unnamed second takes
  // Binding2, so the fourth, which asks for that same name, finds it taken and becomes Binding4.
  // The sixth asks for exactly what its position would give and keeps it.
  const std::vector<Binding> bindings{{"Attack", {}},   {"", {}},      {"Attack", {}},
                                      {"Binding2", {}}, {tooLong, {}}, {"Binding6", {}}};
  EXPECT_EQ(BindingNames(bindings), (std::vector<std::string>{"Attack", "Binding2", "Binding3",
                                                              "Binding4", "Binding5", "Binding6"}));
  // A note explains why a written name was replaced. A binding with no name lost nothing, so it
  // gets none.
  EXPECT_EQ(NameNote(bindings[2], "Binding3", Language::English), "(name taken)");
  EXPECT_EQ(NameNote(bindings[4], "Binding5", Language::English), "(name too long)");
  EXPECT_EQ(NameNote(bindings[5], "Binding6", Language::English), "");
  EXPECT_EQ(NameNote(bindings[1], "Binding2", Language::English), "");
}

TEST(PlanRuns, TheOptionOffRunsNoBindingAndABindingTakesTheWindowsRest) {
  MainSettings main;
  main.punchInterval = 300;
  main.alt = true;
  Options options;
  options.jitter = 10;
  // Switched on so that the last check proves the binding's copy is cleared, not merely left at a
  // default.
  options.profiles = true;
  // A names its cycle as 0, and a named value wins over the window's 300, so A is dropped. B names
  // no cycle and takes the 300.
  const std::vector<Binding> bindings{Pair(kF1, 65, 0, "A"),
                                      {"B", {.checkKey = kF2, .punchKey = 66, .count = 3}}};
  EXPECT_TRUE(PlanRuns(main, options, {}, bindings).bindings.empty());
  options.bindings = true;
  const RunPlan plan = PlanRuns(main, options, {}, bindings);
  // An assertion, because the lines below index the first planned binding.
  ASSERT_EQ(plan.bindings.size(), 1u) << "a cycle of 0 presses nothing";
  // B supplies only its keys and the count of 3; the cycle, Alt and the jitter come from the
  // window.
  const RunPair& b = plan.bindings[0].pair;
  EXPECT_EQ(plan.bindings[0].name, "B");
  EXPECT_EQ(b.punchInterval, 300);
  EXPECT_TRUE(b.modifiers.alt);
  EXPECT_EQ(b.options.jitter, 10u);
  EXPECT_EQ(b.options.count, 3u);
  EXPECT_FALSE(b.options.profiles) << "per-program settings are the window's alone";
}

}  // namespace
