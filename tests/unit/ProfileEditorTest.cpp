// The per-program settings dialog's logic over fake controls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/FakeControls.h"
#include "fakes/FakeSystemWindows.h"
#include "fakes/SimulatedClock.h"
#include "settings/IntegerText.h"
#include "ui/ErrorBox.h"
#include "ui/ProfileEditor.h"

namespace {

// Fixture that builds the editor over fakes it owns, so a test sets a control, runs a handler and
// reads the controls back. The one simulated clock drives the watch timer and also collects the
// texts of the error boxes.
class ProfileEditorTest : public ::testing::Test {
 protected:
  // Builds the editor from the fixture's defaults, so a test that needs other defaults, such as
  // bindings, changes them before calling this. With a non-empty list the first profile is
  // selected and shown at once.
  void open(std::vector<Profile> profiles) {
    editor = std::make_unique<ProfileEditor>(
        ProfileDialogControls{list, name, exe, windowClass, title, watch, puncher, shift, ctrl, alt,
                              punchTime, pressTime, count, scanCodes},
        std::move(profiles), defaults, windows, windows, tmrWatch);
  }
  // A handler as the toolkit runs it: an error ends it and shows in the box.
  void handle(void (ProfileEditor::*handler)()) {
    // An error thrown by the handler ends here as a text in clock.errorBoxes and does not reach
    // the test. Tests that expect the exception itself call OkProfiles directly.
    RunHandler([&] { (editor.get()->*handler)(); },
               [&](const std::string& text) { clock.errorBoxes.push_back(text); },
               Language::Japanese);
  }

  SimulatedClock clock;
  FakeTimer tmrWatch{clock};
  FakeFrontWindow windows;
  FakeListControl list;
  FakeTextInput name, exe, windowClass, title, punchTime, pressTime, count;
  FakeCaptioned watch;
  FakeComboBox puncher;
  FakeCheckBox shift, ctrl, alt, scanCodes;
  // What a profile shows for settings it does not name. Ctrl on and a count of 2 differ from an
  // unchecked box and a zero, so a value that came from here can be told from one left blank.
  ProfileDefaults defaults{
      {44, 13, 800, {false, true, false}, {.pressTime = 0, .count = 2}}, {}, Language::Japanese};
  // Declared last, so it is destroyed before the controls, timer and windows it was built on.
  std::unique_ptr<ProfileEditor> editor;
};

TEST_F(ProfileEditorTest, ShowsTheListAndTheSelectedProfileOverTheDefaults) {
  open({{"Game A", "game.exe", "", "*Quest*", {.punchKey = 65, .shift = true}},
        {"", "", "Unity*", "", {}}});
  // The second profile has no name and is listed by its section number.
  EXPECT_EQ(list.items, (std::vector<std::string>{"Game A", "Profile2"}));
  EXPECT_EQ(list.selected(), 0);
  EXPECT_EQ(name.text(), "Game A");
  EXPECT_EQ(exe.text(), "game.exe");
  EXPECT_EQ(title.text(), "*Quest*");
  EXPECT_EQ(puncher.text(), "A");
  EXPECT_TRUE(shift.checked());
  EXPECT_TRUE(ctrl.checked()) << "not named: the main window's";
  EXPECT_EQ(punchTime.text(), "800");
  EXPECT_EQ(count.text(), "2");
  EXPECT_FALSE(puncher.items.empty()) << "the main window's key list";
}

TEST_F(ProfileEditorTest, AddEditDeleteAndOkGiveTheProfilesWithEveryKey) {
  open({});
  EXPECT_FALSE(name.enabled()) << "nothing to show";
  handle(&ProfileEditor::btnAddClick);
  EXPECT_EQ(list.items, std::vector<std::string>{Say(Text::NewProfileName, Language::Japanese)});
  EXPECT_TRUE(name.enabled());
  name.setText("Game B");
  exe.setText("b.exe");
  puncher.setText("Z");
  punchTime.setText("100");
  pressTime.setText("3x");  // not digits: left as it was
  alt.setChecked(true);
  // Adding a second profile first takes the fields into the one being left, which is why the list
  // shows Game B afterwards.
  handle(&ProfileEditor::btnAddClick);
  list.pick(0);
  handle(&ProfileEditor::lstProfilesChange);
  EXPECT_EQ(list.items,
            (std::vector<std::string>{"Game B", Say(Text::NewProfileName, Language::Japanese)}));
  EXPECT_EQ(name.text(), "Game B");
  EXPECT_EQ(punchTime.text(), "100");
  list.pick(1);
  handle(&ProfileEditor::lstProfilesChange);
  // Deleting the last entry moves the selection to the one before it, here from 1 to 0.
  handle(&ProfileEditor::btnDeleteClick);
  EXPECT_EQ(list.selected(), 0);
  const std::vector<Profile> profiles = editor->OkProfiles();
  ASSERT_EQ(profiles.size(), 1u);
  // Every setting is named in the result, also those never touched: Ctrl and the count of 2 come
  // from the defaults, Z becomes 90, and the refused 3x leaves pressTime at 0.
  EXPECT_EQ(profiles[0], (Profile{"Game B",
                                  "b.exe",
                                  "",
                                  "",
                                  {.punchKey = 90,
                                   .punchInterval = 100,
                                   .shift = false,
                                   .ctrl = true,
                                   .alt = true,
                                   .pressTime = 0,
                                   .count = 2,
                                   .scanCodes = false}}));
}

TEST_F(ProfileEditorTest, AnEmptyNumberIsTheConversionErrorAndTheSelectionStays) {
  open({{"A", "a.exe", "", "", {}}, {"B", "b.exe", "", "", {}}});
  count.setText("");
  // The pick moves the list's own selection before the handler runs, so when the fields cannot be
  // taken the handler has to put it back to 0.
  list.pick(1);
  handle(&ProfileEditor::lstProfilesChange);
  EXPECT_EQ(clock.errorBoxes, std::vector<std::string>{"'' は整数ではありません."});
  EXPECT_EQ(list.selected(), 0);
  EXPECT_EQ(name.text(), "A");
  EXPECT_THROW(editor->OkProfiles(), IntegerConversionError);
}

// A line break in a text would write a line of its own into the file: it is refused with the
// error box, naming the field, and nothing is taken.
TEST_F(ProfileEditorTest, ATextWithALineBreakIsRefusedAndTheSelectionStays) {
  open({{"A", "a.exe", "", "", {}}, {"B", "b.exe", "", "", {}}});
  title.setText("Game\n[Main]\nChkCode=65");
  list.pick(1);
  handle(&ProfileEditor::lstProfilesChange);
  EXPECT_EQ(clock.errorBoxes, std::vector<std::string>{"タイトル に改行は使えません."});
  EXPECT_EQ(list.selected(), 0);
  EXPECT_THROW(editor->OkProfiles(), InterfaceError);
  // A refusal leaves the editor usable: correcting the field is enough for OK to succeed.
  title.setText("Game");
  EXPECT_EQ(editor->OkProfiles()[0].title, "Game");
}

// A profile plays in the window's run: it may not press a key a binding checks.
TEST_F(ProfileEditorTest, AKeyABindingChecksIsRefusedNamingTheBinding) {
  // Key 112 is F1, so F1 is refused below while F2, 113, is accepted.
  defaults.bindings = {{"Skill", {.checkKey = 112, .punchKey = 65}}};
  open({{"A", "a.exe", "", "", {}}, {"B", "b.exe", "", "", {.punchKey = 112}}});
  // A profile that already has the conflict when the dialog opens is still listed, marked with the
  // binding's name; only taking such a key from the fields is refused.
  EXPECT_EQ(list.items, (std::vector<std::string>{"A", "B (Skill の検出キーを押す)"}));
  puncher.setText("F1");
  list.pick(1);
  handle(&ProfileEditor::lstProfilesChange);
  EXPECT_EQ(clock.errorBoxes, std::vector<std::string>{"このキーは Skill の検出キーです."});
  EXPECT_EQ(list.selected(), 0);
  puncher.setText("F2");
  EXPECT_EQ(editor->OkProfiles()[0].settings.punchKey, 113);
}

// The dialog is this program's own window: the watch waits for another to come to the front.
TEST_F(ProfileEditorTest, TheNextApplicationWindowInFrontFillsTheMatchKeys) {
  open({});
  handle(&ProfileEditor::btnAddClick);
  windows.inFront = FrontWindow::NoWindow;
  windows.identities[7] = {"game.exe", {"game", "GameClass"}, "Game Title"};
  handle(&ProfileEditor::btnFromWindowClick);
  EXPECT_EQ(watch.caption(), Say(Text::Watching, Language::Japanese));
  // Three seconds without an application window keep the watch waiting; once window 7 is in front,
  // 100 ms more are enough for the timer to see it.
  clock.advanceBy(3000);
  windows.inFront = 7;
  clock.advanceBy(100);
  EXPECT_EQ(exe.text(), "game.exe");
  // Of the two class parts the window reports, the second is the one filled in.
  EXPECT_EQ(windowClass.text(), "GameClass");
  EXPECT_EQ(title.text(), "Game Title");
  EXPECT_EQ(name.text(), "game") << "a profile not yet named takes the program's";
  // The list shows the new name at once, without a change of selection.
  EXPECT_EQ(list.items, std::vector<std::string>{"game"});
  EXPECT_EQ(watch.caption(), "");
  EXPECT_FALSE(tmrWatch.enabled());
}

TEST_F(ProfileEditorTest, NoWindowWithinTenSecondsChangesNothing) {
  open({{"A", "a.exe", "", "", {}}});
  windows.inFront = FrontWindow::NoWindow;
  handle(&ProfileEditor::btnFromWindowClick);
  // The limit is reached at 9900 + 100 = 10000 ms: the timer still runs just before it and is off
  // at it.
  clock.advanceBy(9900);
  EXPECT_TRUE(tmrWatch.enabled());
  clock.advanceBy(100);
  EXPECT_FALSE(tmrWatch.enabled());
  EXPECT_EQ(watch.caption(), Say(Text::NoWindow, Language::Japanese));
  // A window that comes to the front after the limit is not taken, so the profile keeps its
  // program.
  windows.inFront = 1;
  clock.advanceBy(1000);
  EXPECT_EQ(exe.text(), "a.exe");
}

}  // namespace
