// The main window's logic: creation, edit and apply, key capture, the options menu, the
// details dialog and the close.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/WindowHarness.h"

namespace {

using Events = std::vector<SystemEvent>;

// Drives the window through fake controls, a simulated clock and an in-memory settings file, so a
// test can compare the exact file text and event times. The first click enters edit mode and the
// next one applies.
class MainWindowTest : public ::testing::Test {
 protected:
  // Enters edit mode and fills the inputs.
  void edit(const std::string& checkKey, const std::string& punchKey, const std::string& scan,
            const std::string& punch) {
    // The click has to come first, as it opens the inputs; the texts set here take effect only
    // when a test clicks again.
    h.click();
    h.cmbCheckKey.setText(checkKey);
    h.cmbPuncher.setText(punchKey);
    h.txtCheckKeyTime.setText(scan);
    h.txtPunchTime.setText(punch);
  }

  WindowHarness h;
};

// The window goes before the session (its scope ends first): a run that changes afterwards,
// as one ending with the program does, tells nobody.
TEST_F(MainWindowTest, AWindowThatWentHearsNothingOfTheSession) {
  h.create();
  { TfrmMain gone(h.controls(), h.session); }
  // The window made in the inner scope is already destroyed here. Starting a run changes the state
  // that windows are told about, so a registration left behind by that window would be called on a
  // dead object.
  h.pressCheckKey(100);
  EXPECT_TRUE(h.running());
  EXPECT_EQ(h.command(RunCommand::Stop), RunState::Paused);
}

TEST_F(MainWindowTest, FirstStartWithoutSettingsShowsTheDefaults) {
  h.create();
  EXPECT_EQ(h.form.top(), 0);
  EXPECT_EQ(h.form.left(), 0);
  EXPECT_EQ(h.form.caption(), "Keyhammer [休止中]");
  EXPECT_EQ(h.pnlAct.caption(), "休止中");
  EXPECT_EQ(h.cmbCheckKey.text(), "Print Screen");
  EXPECT_EQ(h.cmbPuncher.text(), "Enter");
  EXPECT_EQ(h.txtCheckKeyTime.text(), "80");
  EXPECT_EQ(h.txtPunchTime.text(), "800");
  EXPECT_FALSE(h.chkShift.checked() || h.chkCTRL.checked() || h.chkAlt.checked());
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.lblBtn.caption(), "設定");
  for (const FakeComboBox* box : {&h.cmbCheckKey, &h.cmbPuncher}) {
    ASSERT_EQ(box->items.size(), 100u);
    EXPECT_EQ(box->items.front(), "Esc");
    EXPECT_EQ(box->items.back(), "+ (Num)");
  }
  // The scan timer runs from creation on, because it is what notices the check key; the punch
  // timer only has its interval prepared until a run starts.
  EXPECT_TRUE(h.scan().enabled());
  EXPECT_EQ(h.scan().interval(), 80u);
  EXPECT_FALSE(h.running());
  // The punch timer ticks twice per cycle, once to press and once to release, so its interval is
  // half the shown time: 800 / 2 = 400.
  EXPECT_EQ(h.punch().interval(), 400u);
  EXPECT_TRUE(h.profile.files.empty()) << "reading must not create the file";
}

TEST_F(MainWindowTest, StoredSettingsAreShownAsTheyAreTaken) {
  h.setConf(
      "[Main]\nTop=-20\nLeft=3000\nChkCode=$41\nPncCode=269\nScanT=0\nPnchT=801\n"
      "PShift=1\nPCtrl=2\nPAlt=1\n");
  h.create();
  EXPECT_EQ(h.form.top(), -20);
  EXPECT_EQ(h.form.left(), 3000);
  EXPECT_EQ(h.cmbCheckKey.text(), "A");
  // 269 is 256 + 13, so its low 8 bits alone would be Enter. The name is looked up with the whole
  // value and finds no key, while the stored code stays 269.
  EXPECT_EQ(h.cmbPuncher.text(), "Unknown");  // looked up on 16 bits, pressed on 8
  EXPECT_EQ(h.runs.window().PunchKeyCode(), 269);
  EXPECT_EQ(h.txtCheckKeyTime.text(), "0");
  // Only the half cycle is kept, and the text is made from it: 801 / 2 = 400, shown as 2 * 400 =
  // 800.
  EXPECT_EQ(h.txtPunchTime.text(), "800");
  EXPECT_EQ(h.punch().interval(), 400u);
  EXPECT_TRUE(h.chkShift.checked());
  // PCtrl=2 is not read as set, while the two modifiers stored as 1 are.
  EXPECT_FALSE(h.chkCTRL.checked());
  EXPECT_TRUE(h.chkAlt.checked());
}

TEST_F(MainWindowTest, StoredPositionOffEveryScreenOpensOnTheNearestOne) {
  h.form.screens = {{0, 0, 1024, 768}};
  h.setConf("[Main]\nTop=-32000\nLeft=-32000\n");
  h.create();
  EXPECT_EQ(h.form.top(), 0);
  EXPECT_EQ(h.form.left(), 0);
  // The corrected position is for display only. The stored one stays in the file until something
  // such as a close writes the position.
  EXPECT_EQ(h.conf(), "[Main]\nTop=-32000\nLeft=-32000\n") << "nothing is written at start";
}

TEST_F(MainWindowTest, LostConnectionWritesOnlyThePositionItLastKnew) {
  h.setConf("[Main]\nPShift=1\n");
  h.create();
  h.form.setTop(12);
  h.form.setLeft(34);
  // Unlike a normal close, this is called directly. It adds the two position lines to the section
  // and leaves PShift as it was.
  h.window.FormSessionEnd();
  EXPECT_EQ(h.conf(), "[Main]\nPShift=1\nTop=12\nLeft=34\n");
}

TEST_F(MainWindowTest, StoredValuesAreTakenUnsignedAndKeyCodesOnSixteenBits) {
  // 65549 is 65536 + 13, which leaves 13, Enter, on sixteen bits. -2 reads as 4294967294, whose
  // half is 2147483647, and twice that gives the shown text back without loss.
  h.setConf("[Main]\nChkCode=65549\nPncCode=243\nScanT=$FFFFFFFF\nPnchT=-2\n");
  h.create();
  EXPECT_EQ(h.cmbCheckKey.text(), "Enter");
  EXPECT_EQ(h.cmbPuncher.text(), "半角/全角");
  EXPECT_EQ(h.txtCheckKeyTime.text(), "4294967295");
  EXPECT_EQ(h.scan().interval(), 4294967295u);
  EXPECT_EQ(h.punch().interval(), 2147483647u);
  EXPECT_EQ(h.txtPunchTime.text(), "4294967294");
}

TEST_F(MainWindowTest, ClickSwitchesToEditModeWhereTheCheckKeyIsIgnored) {
  h.create();
  h.click();
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_EQ(h.lblBtn.caption(), "適用");
  // Edit mode stops the scan timer itself, so the check key is not looked at, however long it is
  // held.
  EXPECT_FALSE(h.scan().enabled());
  h.pressCheckKey(1000);
  EXPECT_TRUE(h.keyboard.events.empty());
  EXPECT_TRUE(h.profile.files.empty());
}

TEST_F(MainWindowTest, ClickDuringARunChangesNothing) {
  h.create();
  h.pressCheckKey(100);
  // The click is ignored rather than postponed: the button keeps its text and the scan timer goes
  // on, as it is what will notice the check key that stops the run.
  h.click();
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.lblBtn.caption(), "設定");
  EXPECT_TRUE(h.scan().enabled());
}

TEST_F(MainWindowTest, ApplyTakesEffectAtOnceAndWritesEveryKeyInOrder) {
  h.create();
  edit("a", "shift", "50", "801");
  h.chkCTRL.setChecked(true);
  h.click();
  // The lines follow the order in which apply takes the inputs: check key, punch key, the two
  // times, then the modifiers. The tests of failed applies below depend on this order, since it
  // decides which lines were already written.
  EXPECT_EQ(h.conf(),
            "[Main]\nChkCode=65\nPncCode=16\nScanT=50\nPnchT=801\nPShift=0\nPCtrl=1\nPAlt=0\n");
  EXPECT_EQ(h.scan().interval(), 50u);
  EXPECT_EQ(h.punch().interval(), 400u);
  EXPECT_EQ(h.txtPunchTime.text(), "801");  // not tidied until the next start
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.lblBtn.caption(), "設定");
  EXPECT_TRUE(h.scan().enabled());

  const std::uint64_t start = h.clock.now();
  h.keyboard.userHeld.insert(65);
  // One scan period of 50 ms is enough to notice the held key, hence the beep at start + 50. The
  // first press comes half a cycle later, at 50 + 400 = 450, with the punch key 16 going down
  // before the modifier 17.
  h.clock.advanceBy(50);
  h.keyboard.userHeld.erase(65);
  h.clock.advanceBy(400);
  EXPECT_EQ(h.keyboard.events,
            (std::vector<SystemEvent>{
                {start + 50, "beep"}, {start + 450, "16 down"}, {start + 450, "17 down"}}));
}

TEST_F(MainWindowTest, RejectedIntervalTextsKeepTheirValuesAndStayOutOfTheFile) {
  h.create();
  // The first text holds the letter O, not a zero, and the second a minus sign. Text with anything
  // but digits is skipped without an error, so the rest of the apply goes through and edit mode
  // ends.
  edit("Print Screen", "Enter", "8O", "-5");
  h.click();
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=44\nPncCode=13\nPShift=0\nPCtrl=0\nPAlt=0\n");
  EXPECT_EQ(h.scan().interval(), 80u);
  EXPECT_EQ(h.punch().interval(), 400u);
  EXPECT_TRUE(h.inputsEnabled(false));
}

TEST_F(MainWindowTest, EmptyIntervalShowsTheConversionErrorAndStaysInEditMode) {
  h.create();
  edit("F1", "Z", "", "100");
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'' は整数ではありません."}));
  // Both key codes come before the times, so they were already taken and written when the empty
  // scan time raised the error. Nothing is rolled back.
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=112\nPncCode=90\n");
  EXPECT_EQ(h.runs.window().CheckKeyCode(), 112);
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_EQ(h.lblBtn.caption(), "適用");
  EXPECT_FALSE(h.scan().enabled());

  // Mending the one bad field is enough: the window stayed in edit mode with its other inputs, so
  // the next click runs the whole apply again.
  h.txtCheckKeyTime.setText("20");
  h.click();
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.scan().interval(), 20u);
}

TEST_F(MainWindowTest, IntervalAboveTheSignedRangeFailsConversion) {
  // -1 is shown as 4294967295. The text is all digits, so it is not skipped like 8O, but it is
  // above 2147483647 and the conversion fails, even though the user changed nothing.
  h.setConf("[Main]\nScanT=-1\n");
  h.create();
  h.click();
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'4294967295' は整数ではありません."}));
}

TEST_F(MainWindowTest, RefusedWriteStopsApplyAndKeepsEarlierKeys) {
  h.create();
  edit("F2", "F3", "60", "600");
  // Two writes succeed, those of the key codes; the third, the scan time, is refused. The punch
  // time and the modifiers are not reached.
  h.profile.writesLeft = 2;
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{".\\conf.ini に書き込めません."}));
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=113\nPncCode=114\n");
  EXPECT_EQ(h.scan().interval(), 60u);  // taken before its write was refused
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_FALSE(h.scan().enabled());
}

// No run may press a key that another checks: the window's keys that would meet a binding that
// runs are refused where they are set, naming the binding; what was taken before stays.
TEST_F(MainWindowTest, AKeyThatWouldMeetABindingIsRefusedAtApply) {
  h.setConf("[Options]\nBindings=1\n[Binding1]\nName=Skill\nChkCode=112\nPncCode=65\n");
  h.create();
  edit("F2", "F1", "80", "800");
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, std::vector<std::string>{"このキーは Skill の検出キーです."});
  // The check key F2 was accepted and written before the punch key F1 was compared with the
  // binding, so its line stays although the apply failed.
  EXPECT_TRUE(h.conf().ends_with("[Main]\nChkCode=113\n")) << h.conf();
  EXPECT_TRUE(h.inputsEnabled(true));
  h.cmbPuncher.setText("Enter");
  // The clash is tested in both directions: before, the window would have pressed the key Skill
  // checks, and now it would check the key 65 that Skill presses.
  h.cmbCheckKey.setText("A");
  h.click();
  EXPECT_EQ(h.clock.errorBoxes.back(), "この検出キーは Skill が押しています.");
  h.cmbCheckKey.setText("F3");
  h.click();
  EXPECT_TRUE(h.inputsEnabled(false));
  // After the refusals the binding itself is unharmed: its check key still starts it.
  h.press(112);
  EXPECT_EQ(h.runs.runningBindingNames(), std::vector<std::string>{"Skill"});
}

TEST_F(MainWindowTest, KeyNamesApplyCaseInsensitivelyAndUnknownTextAsUnknownKey) {
  h.create();
  edit("enter", "半角/全角", "80", "800");
  h.click();
  EXPECT_EQ(h.runs.window().CheckKeyCode(), 13);
  // Code 243 is shown under this name, but the name typed as text is not turned back into 243: it
  // becomes 255, the unknown key.
  EXPECT_EQ(h.runs.window().PunchKeyCode(), 255);
  EXPECT_EQ(h.cmbCheckKey.text(), "enter");

  // A second window reading the same file shows what was really stored. The typed text stays in
  // the box until then; after a restart the names are made from the codes, 13 giving Enter and 255
  // giving Unknown.
  WindowHarness restarted;
  restarted.setConf(h.conf());
  restarted.create();
  EXPECT_EQ(restarted.cmbCheckKey.text(), "Enter");
  EXPECT_EQ(restarted.cmbPuncher.text(), "Unknown");
}

TEST_F(MainWindowTest, KeyUpInAKeyBoxShowsTheCodeAndWritesTheKeysName) {
  const std::tuple<std::uint16_t, const char*, const char*> cases[] = {
      {9, "0009", "Tab"},           {13, "000D", "Enter"},      {40, "0028", "↓"},
      {44, "002C", "Print Screen"}, {243, "00F3", "半角/全角"}, {0xABCD, "ABCD", "Unknown"},
  };
  h.create();
  h.click();
  for (const auto& [code, hex, name] : cases) {
    // Other text is put in first, so each row proves that the key's name replaces what the box
    // held. The code is shown as four upper-case hexadecimal digits, padded with zeros: 9 becomes
    // 0009.
    h.cmbPuncher.setText("typed text");
    h.window.cmbPuncherKeyUp(code);
    EXPECT_EQ(h.lblKeyCode.caption(), hex);
    EXPECT_EQ(h.cmbPuncher.text(), name);
    // The label is shared by both key boxes, but the name must go only to the box that had the
    // key.
    EXPECT_EQ(h.cmbCheckKey.text(), "Print Screen");
  }
  h.window.cmbCheckKeyKeyUp(82);
  EXPECT_EQ(h.cmbCheckKey.text(), "R");
  EXPECT_EQ(h.lblKeyCode.caption(), "0052");
}

TEST_F(MainWindowTest, PointerIsAHandOnlyOverTheButton) {
  h.create();
  h.window.lblBtnMouseEnter();
  EXPECT_EQ(h.form.cursor(), PointerShape::HandPoint);
  h.window.lblBtnMouseLeave();
  EXPECT_EQ(h.form.cursor(), PointerShape::Default);
}

TEST_F(MainWindowTest, CloseWritesOnlyThePositionAndFlushes) {
  h.create();
  edit("A", "B", "1", "2");  // choices not applied are lost
  h.form.setTop(50);
  h.form.setLeft(-60);
  h.closeQuery();
  EXPECT_EQ(h.conf(), "[Main]\nTop=50\nLeft=-60\n");
  // The flush is counted because the position is the last thing written before the program goes.
  EXPECT_EQ(h.profile.flushed[WindowHarness::kConfIni], 1);
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

TEST_F(MainWindowTest, RefusedPositionWriteAtCloseShowsTheErrorAndReleasesTheSettings) {
  h.create();
  h.profile.writesLeft = 0;
  h.closeQuery();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{".\\conf.ini に書き込めません."}));
  // The flush has to happen even though the write before it failed; otherwise the settings would
  // stay held after the error.
  EXPECT_EQ(h.profile.flushed[WindowHarness::kConfIni], 1);

  // The close did not happen (a refused log-off): later writes open the settings again.
  h.profile.writesLeft = -1;
  // These two clicks enter edit mode and apply, which writes again after the settings were
  // released. The error count of 1 below shows that neither they nor the second close failed.
  h.click();
  h.click();
  h.closeQuery();
  EXPECT_EQ(h.clock.errorBoxes.size(), 1u);
  EXPECT_NE(h.conf().find("Top=0\nLeft=0\n"), std::string::npos);
}

class OptionChoice : public ::testing::Test {
 protected:
  // Reads the state from the menu as the user would see it, not from the settings. An option
  // missing from the menu counts as unchecked.
  bool checked(Option option) const {
    for (const OptionMenuItem& item : h.window.OptionMenu()) {
      if (item.option == option) return item.checked;
    }
    return false;
  }
  void choose(Option option) {
    h.run([&] { h.window.mnuOptionClick(option); });
  }

  WindowHarness h;
};

TEST_F(OptionChoice, IsWrittenAtOnceInItsOwnSectionLeavingEveryOtherLine) {
  const std::string before = "; mine\n[Main]\nTop=5\nScanT=100\n\n[Other]\nx = 1\n";
  h.setConf(before);
  h.create();
  EXPECT_EQ(h.conf(), before);  // reading stores nothing
  choose(Option::LockWindow);
  EXPECT_TRUE(checked(Option::LockWindow));
  EXPECT_EQ(h.conf(), before + "[Options]\nLockWindow=1\n");
  choose(Option::Hold);
  choose(Option::LockWindow);
  // Switching an option off rewrites its line as 0 in its old place instead of removing it, so
  // LockWindow stays ahead of Hold, which was added later.
  EXPECT_EQ(h.conf(), before + "[Options]\nLockWindow=0\nHold=1\n");
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

TEST_F(OptionChoice, RefusedWriteShowsTheErrorAndTheChoiceStillHolds) {
  h.setConf("[Main]\nChkCode=13\n");
  h.create();
  h.profile.writesLeft = 0;
  choose(Option::Hold);
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{".\\conf.ini に書き込めません."}));
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=13\n");
  // The choice is taken before it is written, so a refused write loses it only for the next start.
  EXPECT_TRUE(checked(Option::Hold));
  EXPECT_TRUE(h.window.settings().options().hold);
}

TEST_F(OptionChoice, StayOnTopIsAskedOfTheWindowAtCreationAndAtEachChange) {
  h.setConf("[Options]\nTopMost=1\n");
  h.create();
  // The fake form records each request in turn, which shows that the stored option leads to
  // exactly one request at creation.
  EXPECT_EQ(h.form.stayOnTop, std::vector<bool>{true});
  choose(Option::TopMost);
  EXPECT_EQ(h.form.stayOnTop, (std::vector<bool>{true, false}));

  WindowHarness plain;
  plain.create();
  EXPECT_TRUE(plain.form.stayOnTop.empty());  // off, the window is left as it is
}

TEST_F(OptionChoice, WhatShapesARunCannotChangeDuringOne) {
  h.create();
  h.pressCheckKey(100);
  ASSERT_TRUE(h.running());
  // These choices are dropped without an error: neither the options in memory nor the file change.
  // TopMost below does not affect how keys are pressed and still goes through.
  for (Option option : {Option::ScanCodes, Option::Hold, Option::LockWindow}) choose(option);
  EXPECT_EQ(h.window.settings().options(), Options{});
  EXPECT_EQ(h.conf(), "");
  choose(Option::TopMost);
  EXPECT_EQ(h.conf(), "[Options]\nTopMost=1\n");
}

class DetailsDialog : public ::testing::Test {
 protected:
  // Confirms the dialog with the three fields in the order of the details table: press time,
  // count, variation.
  void ok(const std::string& pressTime, const std::string& count, const std::string& jitter = "0") {
    h.run([&] { h.window.mnuDetailsOk({pressTime, count, jitter}); });
  }
  WindowHarness h;
};

TEST_F(DetailsDialog, FieldsAreTakenAsIntervalBoxesAreAndWrittenAtOnce) {
  // -5 is shown as 0, and $10 is hexadecimal, so the count field shows 16.
  h.setConf("[Options]\nPressTime=-5\nCount=$10\n");
  h.create();
  // A field per number option, in the table's order; below 0 reads as 0.
  EXPECT_EQ(h.window.Details(), (std::vector<DetailsField>{{"押す時間(ms)", "0: 間隔の半分", "0"},
                                                           {"連打回数", "0: 無制限", "16"},
                                                           {"ゆらぎ(%)", "0: なし", "0"}}));
  // The x is skipped as the interval boxes do it, so no Jitter line appears, while the two good
  // fields are written in place, the count now in decimal.
  ok("30", "5", "x");
  EXPECT_EQ(h.window.settings().options().pressTime, 30u);
  EXPECT_EQ(h.window.settings().options().count, 5u);
  EXPECT_EQ(h.conf(), "[Options]\nPressTime=30\nCount=5\n");
  ok("3x", "007", "x");  // anything but digits leaves its value as it was
  // The number is stored, not the text: 007 is written as 7.
  EXPECT_EQ(h.conf(), "[Options]\nPressTime=30\nCount=7\n");
  ok("", "9");  // an empty field is no number: the error box, and Count is not reached
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'' は整数ではありません."}));
  EXPECT_EQ(h.window.settings().options().count, 7u);
  h.profile.writesLeft = 0;
  ok("40", "9");
  EXPECT_EQ(h.clock.errorBoxes.back(), ".\\conf.ini に書き込めません.");
}

// The variation holds 0 to 50: more in the file reads as 50; more in the field is refused
// before anything is written, in the box's language.
TEST_F(DetailsDialog, TheVariationAboveItsLimitIsRefusedAndReadsAsTheLimit) {
  h.setConf("[Options]\nJitter=80\n");
  h.create();
  EXPECT_EQ(h.window.settings().options().jitter, 50u);
  // All three fields are checked against their limits before the first is taken. Otherwise the
  // valid 30 and 5 would already be in the file when 51 was refused.
  ok("30", "5", "51");
  EXPECT_EQ(h.clock.errorBoxes,
            (std::vector<std::string>{"'51' は 0 から 50 までの整数ではありません."}));
  EXPECT_EQ(h.conf(), "[Options]\nJitter=80\n");
  ok("30", "5", "50");
  EXPECT_EQ(h.window.settings().options().jitter, 50u);
  // Jitter keeps the place it had in the file; the two new lines are added after it, although
  // their fields come first in the dialog.
  EXPECT_EQ(h.conf(), "[Options]\nJitter=50\nPressTime=30\nCount=5\n");
}

// The dialog is modal, but the check key still starts runs while it is open: an OK then keeps
// what the user typed, for the next run; the run that is on keeps its own.
TEST_F(DetailsDialog, OkAfterARunStartedIsSavedForTheNextRun) {
  h.setConf("[Main]\nPnchT=100\n");
  h.create();
  h.pressCheckKey(100);  // started at 80: halves of 50 ms
  // The entry that opens the dialog is greyed during a run, but a dialog already open can still be
  // confirmed, which is the case tested here.
  EXPECT_FALSE(h.window.DetailsEnabled());
  ok("20", "1");
  EXPECT_TRUE(h.clock.errorBoxes.empty());
  EXPECT_EQ(h.window.settings().options().pressTime, 20u);
  EXPECT_EQ(h.window.settings().options().count, 1u);
  EXPECT_EQ(h.conf(), "[Main]\nPnchT=100\n[Options]\nPressTime=20\nCount=1\nJitter=0\n");
  h.keyboard.events.clear();
  h.clock.advanceTo(300);
  // The running run keeps its even halves of 50 ms and has no limit: starting at 80, it goes down
  // at 130, up at 180, and so on. The new press time of 20 ms would have released at 150.
  EXPECT_EQ(h.keyboard.events,
            (Events{{130, "13 down"}, {180, "13 up"}, {230, "13 down"}, {280, "13 up"}}));
  h.pressCheckKey(100);  // stopped at 320
  h.keyboard.events.clear();
  h.clock.advanceTo(500);
  h.pressCheckKey(100);  // started at 560: one press of 20 ms
  h.clock.advanceTo(1000);
  // The first press waits the old half cycle, 560 + 50 = 610, and its release comes after the new
  // 20 ms. The count of 1 then ends the run by itself, with a beep at 630.
  EXPECT_EQ(h.keyboard.events,
            (Events{{560, "beep"}, {610, "13 down"}, {630, "13 up"}, {630, "beep"}}));
}

// The interface's language: every text of the window, its dialog's and its error boxes'.
class InterfaceLanguage : public ::testing::Test {
 protected:
  // A snapshot of every text that changes with the language, plus the layout asked of the form.
  // The defaulted comparison lets one check cover them all, so a text that was not switched cannot
  // go unnoticed.
  struct Shown {
    std::string caption, status, label1, label2, label3, label4, button;
    Language layout;
    bool operator==(const Shown&) const = default;
  };
  Shown shown() const {
    return {h.form.caption(),   h.pnlAct.caption(), h.Label1.caption(), h.Label2.caption(),
            h.Label3.caption(), h.Label4.caption(), h.lblBtn.caption(), h.form.layout};
  }
  void chooseEnglish() {
    // The menu entry is a switch, so calling this a second time goes back to Japanese.
    h.run([&] { h.window.mnuOptionClick(Option::English); });
  }

  static inline const Shown kJapanese{
      "Keyhammer [休止中]", "休止中",       "検出キー", "連打キー",
      "検出間隔(ms)",       "連打間隔(ms)", "設定",     Language::Japanese};
  static inline const Shown kEnglish{"Keyhammer [Paused]", "Paused",         "Hotkey",
                                     "Fire key",           "Scan (ms)",      "Cycle (ms)",
                                     "Settings",           Language::English};
  WindowHarness h;
};

TEST_F(InterfaceLanguage, StartedInEnglishEveryTextIsEnglish) {
  h.setConf("[Options]\nEnglish=1\n");
  h.create();
  EXPECT_EQ(shown(), kEnglish);
  h.pressCheckKey(100);
  EXPECT_EQ(h.form.caption(), "Keyhammer [Running]");
  EXPECT_EQ(h.pnlAct.caption(), "Running");
  h.clock.advanceTo(500);
  h.pressCheckKey(100);
  EXPECT_EQ(h.form.caption(), "Keyhammer [Paused]");
  EXPECT_EQ(h.pnlAct.caption(), "Paused");
  EXPECT_EQ(h.window.Details(), (std::vector<DetailsField>{{"Press (ms)", "0: half cycle", "0"},
                                                           {"Press count", "0: no limit", "0"},
                                                           {"Variation (%)", "0: none", "0"}}));
  EXPECT_EQ(h.window.ProfileDefaultsNow().language, Language::English);
  h.click();
  EXPECT_EQ(h.lblBtn.caption(), "Apply");
  // Two errors are provoked on purpose, a conversion that fails and a write that is refused, to
  // see both messages in English.
  h.txtPunchTime.setText("");
  h.click();
  h.profile.writesLeft = 0;
  h.closeQuery();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'' is not a valid integer.",
                                                          "Cannot write to .\\conf.ini."}));
}

// The choice applies at once while paused and is written at once; off, every text is the
// Japanese one again. In edit mode the button keeps its mode.
TEST_F(InterfaceLanguage, TheMenuChoiceSwitchesEveryTextAtOnce) {
  h.create();
  EXPECT_EQ(shown(), kJapanese);
  chooseEnglish();
  EXPECT_EQ(shown(), kEnglish);
  EXPECT_EQ(h.conf(), "[Options]\nEnglish=1\n");
  h.click();
  chooseEnglish();
  // In edit mode the button reads 適用 instead of 設定, so the expected snapshot differs from the
  // paused one in this field alone.
  Shown editing = kJapanese;
  editing.button = "適用";
  EXPECT_EQ(shown(), editing);
  EXPECT_EQ(h.conf(), "[Options]\nEnglish=0\n");
  chooseEnglish();
  EXPECT_EQ(h.lblBtn.caption(), "Apply");
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

// A run's texts stay as they are: the choice waits until no run is on.
TEST_F(InterfaceLanguage, ARunKeepsItsLanguage) {
  h.create();
  h.pressCheckKey(100);
  chooseEnglish();
  EXPECT_EQ(h.form.caption(), "Keyhammer [連打中]");
  EXPECT_EQ(h.window.language(), Language::Japanese);
  // The choice is not stored either, so a restart would not bring up English.
  EXPECT_EQ(h.conf(), "");
  h.clock.advanceTo(500);
  h.pressCheckKey(100);
  // The choice made during the run was dropped, not kept for later: with the run over the texts
  // are still Japanese, and English has to be chosen again.
  EXPECT_EQ(shown(), kJapanese);
}

}  // namespace
