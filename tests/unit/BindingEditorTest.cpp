// The bindings dialog's logic over fake controls, and its OK through the window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "fakes/FakeControls.h"
#include "fakes/SimulatedClock.h"
#include "fakes/WindowHarness.h"
#include "ui/BindingEditor.h"
#include "ui/ErrorBox.h"

namespace {

class BindingEditorTest : public ::testing::Test {
 protected:
  void open(std::vector<Binding> bindings) {
    editor = std::make_unique<BindingEditor>(
        BindingDialogControls{list, name, checkKey, puncher, shift, ctrl, alt, punchTime, pressTime,
                              count, jitter, hold},
        std::move(bindings), defaults);
  }
  // A handler as the toolkit runs it: an error ends it and shows in the box.
  void handle(void (BindingEditor::*handler)()) {
    RunHandler([&] { (editor.get()->*handler)(); },
               [&](const std::string& text) { errorBoxes.push_back(text); }, Language::English);
  }

  std::vector<std::string> errorBoxes;
  FakeListControl list;
  FakeTextInput name, punchTime, pressTime, count, jitter;
  FakeComboBox checkKey, puncher;
  FakeCheckBox shift, ctrl, alt, hold;
  // The window: Print Screen switches Enter with Ctrl at 800 ms.
  BindingDefaults defaults{{44, 13, 800, {false, true, false}, {}}, Language::English};
  std::unique_ptr<BindingEditor> editor;
};

TEST_F(BindingEditorTest, ShowsTheListAndTheSelectedBindingOverTheWindowsSettings) {
  open({{"Attack", {.checkKey = 112, .punchKey = 65, .shift = true, .hold = true}},
        {"", {.punchKey = 66}}});
  EXPECT_EQ(list.items, (std::vector<std::string>{"Attack", "Binding2 (incomplete)"}));
  EXPECT_EQ(name.text(), "Attack");
  EXPECT_EQ(checkKey.text(), "F1");
  EXPECT_EQ(puncher.text(), "A");
  EXPECT_TRUE(shift.checked());
  EXPECT_TRUE(ctrl.checked()) << "not named: the window's";
  EXPECT_TRUE(hold.checked());
  EXPECT_EQ(punchTime.text(), "800");
  EXPECT_FALSE(checkKey.items.empty());
}

// A new binding takes the first free function key and the window's punch key; OK gives every
// binding with every key as the fields show it.
TEST_F(BindingEditorTest, AddEditDeleteAndOkGiveTheBindings) {
  open({{"Attack", {.checkKey = 112, .punchKey = 65}}});
  handle(&BindingEditor::btnAddClick);
  EXPECT_EQ(list.items, (std::vector<std::string>{"Attack", "New binding"}));
  EXPECT_EQ(list.selected(), 1);
  EXPECT_EQ(checkKey.text(), "F2");
  EXPECT_EQ(puncher.text(), "Enter");
  name.setText("Skill");
  jitter.setText("20");
  handle(&BindingEditor::btnAddClick);
  handle(&BindingEditor::btnDeleteClick);
  const std::vector<Binding> ok = editor->OkBindings();
  ASSERT_EQ(ok.size(), 2u);
  EXPECT_EQ(ok[0], (Binding{"Attack", {.checkKey = 112, .punchKey = 65}}))
      << "fields left at the window's values stay the window's, nothing written for them";
  EXPECT_EQ(ok[1].name, "Skill");
  EXPECT_EQ(ok[1].settings.checkKey, 113);
  EXPECT_EQ(ok[1].settings.jitter, 20u);
  EXPECT_TRUE(errorBoxes.empty());
}

// A check key the window or another binding has is refused, naming which; so is a variation
// above its limit. The selection stays and nothing is taken.
TEST_F(BindingEditorTest, ATakenCheckKeyIsRefusedNamingWhoHasIt) {
  open({{"Attack", {.checkKey = 112, .punchKey = 65}},
        {"Skill", {.checkKey = 113, .punchKey = 66}}});
  list.setSelected(1);
  handle(&BindingEditor::lstBindingsChange);
  const struct {
    const char* key;
    const char* jitter;
    const char* error;
  } cases[] = {
      {"F1", "0", "This hotkey is taken by Attack."},
      {"Print Screen", "0", "This hotkey is taken by the main window."},
      {"Enter", "0", "This hotkey is pressed by the main window."},
      {"F2", "51", "'51' is not a valid integer from 0 to 50."},
  };
  for (const auto& c : cases) {
    errorBoxes.clear();
    checkKey.setText(c.key);
    jitter.setText(c.jitter);
    list.setSelected(0);
    handle(&BindingEditor::lstBindingsChange);
    ASSERT_EQ(errorBoxes.size(), 1u) << c.key;
    EXPECT_EQ(errorBoxes[0], c.error);
    EXPECT_EQ(list.selected(), 1);
  }
  checkKey.setText("F3");
  jitter.setText("0");
  EXPECT_EQ(editor->OkBindings()[1].settings.checkKey, 114);
}

// A name is what commands and the icon call a binding by: one another binding has (or its
// section's), or one longer than a request can carry, is refused; the list marks a name from the
// file that is set aside, and a binding's cycle out of range.
TEST_F(BindingEditorTest, ANameTakenOrTooLongIsRefusedAndTheListSaysWhy) {
  open({{"Attack", {.checkKey = 112, .punchKey = 65}},
        {"Attack", {.checkKey = 113, .punchKey = 66}},
        {"Slow", {.checkKey = 114, .punchKey = 67, .punchInterval = 1}}});
  EXPECT_EQ(list.items, (std::vector<std::string>{"Attack", "Binding2 (name taken)",
                                                  "Slow (cycle out of range)"}));
  const struct {
    std::string name;
    const char* error;
  } cases[] = {
      {"Binding2", "This name is taken by Binding2."},
      {"Attack", "This name is taken by Attack."},
      {std::string(241, 'x'), "A name holds at most 240 bytes."},
  };
  list.setSelected(2);
  handle(&BindingEditor::lstBindingsChange);
  errorBoxes.clear();
  punchTime.setText("100");
  for (const auto& c : cases) {
    errorBoxes.clear();
    name.setText(c.name);
    list.setSelected(0);
    handle(&BindingEditor::lstBindingsChange);
    ASSERT_EQ(errorBoxes.size(), 1u) << c.name;
    EXPECT_EQ(errorBoxes[0], c.error);
    EXPECT_EQ(list.selected(), 2);
  }
  name.setText("Slow");
  punchTime.setText("1");
  list.setSelected(0);
  handle(&BindingEditor::lstBindingsChange);
  EXPECT_EQ(errorBoxes.back(), "'1' is not a valid integer from 2 to 999999.");
}

// OK writes every section at once and the bindings run from then on; while a binding's run is
// on, it keeps its settings to its end, and the new bindings run once none does.
TEST(BindingsDialog, OkWritesTheSectionsAndTheBindingsRunOnceNoneIsOn) {
  WindowHarness h;
  h.setConf("[Options]\nBindings=1\n[Binding1]\nChkCode=112\nPncCode=65\nPnchT=100\n");
  h.create();
  h.keyboard.userHeld.insert(112);
  h.clock.advanceBy(100);
  h.keyboard.userHeld.erase(112);
  ASSERT_EQ(h.runs.runningBindingNames(), std::vector<std::string>{"Binding1"});
  h.run([&] { h.window.mnuBindingsOk({{"Skill", {.checkKey = 113, .punchKey = 66}}}); });
  EXPECT_NE(h.conf().find("[Binding1]\nName=Skill\nChkCode=113\nPncCode=66\n"), std::string::npos)
      << h.conf();
  h.clock.advanceBy(500);
  EXPECT_EQ(h.runs.runningBindingNames(), std::vector<std::string>{"Binding1"})
      << "the run keeps its settings to its end";
  h.keyboard.userHeld.insert(112);
  h.clock.advanceBy(100);
  h.keyboard.userHeld.erase(112);
  h.clock.advanceBy(100);
  EXPECT_EQ(h.runs.bindingsRunning(), 0u);
  EXPECT_FALSE(h.keyboard.anyInjectedKeyDown());
  h.keyboard.userHeld.insert(113);
  h.clock.advanceBy(100);
  h.keyboard.userHeld.erase(113);
  EXPECT_EQ(h.runs.runningBindingNames(), std::vector<std::string>{"Skill"});
}

}  // namespace
