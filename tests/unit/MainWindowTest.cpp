/*
 * Drives the main window through fake controls, a settings file in memory, a keyboard and a clock
 * that the test moves itself. Settings must be placed with setConf before create, which reads
 * them. A click on the button then enters edit mode, and the next click applies the inputs one key
 * at a time, taking and writing each in turn. Errors on the way end up in errorBoxes, where the
 * tests read them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/WindowHarness.h"

namespace {

class MainWindowTest : public ::testing::Test {
 protected:
  // Enters edit mode and fills the inputs.
  void edit(const std::string& checkKey, const std::string& punchKey, const std::string& scan,
            const std::string& punch) {
    // The same click would apply the inputs if the window were already in edit mode, so call this
    // when it is idle. The caller's next click applies the texts.
    h.click();
    h.cmbCheckKey.setText(checkKey);
    h.cmbPuncher.setText(punchKey);
    h.txtCheckKeyTime.setText(scan);
    h.txtPunchTime.setText(punch);
  }

  WindowHarness h;
};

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
  EXPECT_TRUE(h.tmrKeyScan.enabled());
  EXPECT_EQ(h.tmrKeyScan.interval(), 80u);
  EXPECT_FALSE(h.tmrPuncher.enabled());
  // The punch timer runs at half the punch time, 800 / 2, because one tick presses the key and the
  // next releases it.
  EXPECT_EQ(h.tmrPuncher.interval(), 400u);
  EXPECT_TRUE(h.profile.files.empty()) << "reading must not create the file";
}

TEST_F(MainWindowTest, StoredSettingsAreShownAsTheyAreTaken) {
  // PnchT=801 is halved to 400 by whole-number division and shown doubled again, as 800. PCtrl=2
  // leaves its box unchecked because a flag is set at 1 alone.
  h.setConf(
      "[Main]\nTop=-20\nLeft=3000\nChkCode=$41\nPncCode=269\nScanT=0\nPnchT=801\n"
      "PShift=1\nPCtrl=2\nPAlt=1\n");
  h.create();
  EXPECT_EQ(h.form.top(), -20);
  EXPECT_EQ(h.form.left(), 3000);
  EXPECT_EQ(h.cmbCheckKey.text(), "A");
  // 269 is 256 + 13, so its low 8 bits are the code of Enter, while the name lookup sees the full
  // 269 and finds nothing.
  EXPECT_EQ(h.cmbPuncher.text(), "Unknown");  // looked up on 16 bits, pressed on 8
  EXPECT_EQ(h.window.engine().PunchKeyCode, 269);
  EXPECT_EQ(h.txtCheckKeyTime.text(), "0");
  EXPECT_EQ(h.txtPunchTime.text(), "800");
  EXPECT_EQ(h.tmrPuncher.interval(), 400u);
  EXPECT_TRUE(h.chkShift.checked());
  EXPECT_FALSE(h.chkCTRL.checked());
  EXPECT_TRUE(h.chkAlt.checked());
}

TEST_F(MainWindowTest, StoredPositionOffEveryScreenOpensOnTheNearestOne) {
  // Set before create, because the window is placed there.
  h.form.screens = {{0, 0, 1024, 768}};
  h.setConf("[Main]\nTop=-32000\nLeft=-32000\n");
  h.create();
  EXPECT_EQ(h.form.top(), 0);
  EXPECT_EQ(h.form.left(), 0);
  EXPECT_EQ(h.conf(), "[Main]\nTop=-32000\nLeft=-32000\n") << "nothing is written at start";
}

TEST_F(MainWindowTest, LostConnectionWritesOnlyThePositionItLastKnew) {
  h.setConf("[Main]\nPShift=1\n");
  h.create();
  h.form.setTop(12);
  h.form.setLeft(34);
  // Adds the position to the file and leaves the stored PShift line as it was.
  h.window.FormSessionEnd();
  EXPECT_EQ(h.conf(), "[Main]\nPShift=1\nTop=12\nLeft=34\n");
}

TEST_F(MainWindowTest, StoredValuesAreTakenUnsignedAndKeyCodesOnSixteenBits) {
  // 65549 is 65536 + 13, so 16 bits leave 13, Enter. -2 becomes 4294967294 unsigned; half of that
  // is the timer's 2147483647, and doubled it is shown as 4294967294 again.
  h.setConf("[Main]\nChkCode=65549\nPncCode=243\nScanT=$FFFFFFFF\nPnchT=-2\n");
  h.create();
  EXPECT_EQ(h.cmbCheckKey.text(), "Enter");
  EXPECT_EQ(h.cmbPuncher.text(), "半角/全角");
  EXPECT_EQ(h.txtCheckKeyTime.text(), "4294967295");
  EXPECT_EQ(h.tmrKeyScan.interval(), 4294967295u);
  EXPECT_EQ(h.tmrPuncher.interval(), 2147483647u);
  EXPECT_EQ(h.txtPunchTime.text(), "4294967294");
}

TEST_F(MainWindowTest, ClickSwitchesToEditModeWhereTheCheckKeyIsIgnored) {
  h.create();
  h.click();
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_EQ(h.lblBtn.caption(), "適用");
  EXPECT_FALSE(h.tmrKeyScan.enabled());
  // Held for 1000 ms, far longer than the 80 ms scan interval, so a scan timer still running would
  // have seen it.
  h.pressCheckKey(1000);
  EXPECT_TRUE(h.keyboard.events.empty());
  EXPECT_TRUE(h.profile.files.empty());
}

TEST_F(MainWindowTest, ClickDuringARunChangesNothing) {
  h.create();
  // 100 ms spans a scan tick at 80 ms, so the run has started before the click.
  h.pressCheckKey(100);
  h.click();
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.lblBtn.caption(), "設定");
  EXPECT_TRUE(h.tmrKeyScan.enabled());
}

TEST_F(MainWindowTest, ApplyTakesEffectAtOnceAndWritesEveryKeyInOrder) {
  h.create();
  // Names in lower case are accepted: "a" is written as 65 and "shift" as 16.
  edit("a", "shift", "50", "801");
  h.chkCTRL.setChecked(true);
  h.click();
  EXPECT_EQ(h.conf(),
            "[Main]\nChkCode=65\nPncCode=16\nScanT=50\nPnchT=801\nPShift=0\nPCtrl=1\nPAlt=0\n");
  EXPECT_EQ(h.tmrKeyScan.interval(), 50u);
  EXPECT_EQ(h.tmrPuncher.interval(), 400u);
  EXPECT_EQ(h.txtPunchTime.text(), "801");  // not tidied until the next start
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.lblBtn.caption(), "設定");
  EXPECT_TRUE(h.tmrKeyScan.enabled());

  const std::uint64_t start = h.clock.now();
  // The key is down at the scan tick after 50 ms, which beeps and starts the run. It is let go
  // before the next tick, as a second press would stop the run. The first punch follows 400 ms
  // later, at 450, with the punch key sent before Ctrl.
  h.keyboard.userHeld.insert(65);
  h.clock.advanceBy(50);
  h.keyboard.userHeld.erase(65);
  h.clock.advanceBy(400);
  EXPECT_EQ(h.keyboard.events,
            (std::vector<SystemEvent>{
                {start + 50, "beep"}, {start + 450, "16 down"}, {start + 450, "17 down"}}));
}

TEST_F(MainWindowTest, RejectedIntervalTextsKeepTheirValuesAndStayOutOfTheFile) {
  h.create();
  // "8O" ends in a letter and "-5" has a sign, so neither is digits only. Both are passed over
  // without an error, and the keys after them are still applied.
  edit("Print Screen", "Enter", "8O", "-5");
  h.click();
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=44\nPncCode=13\nPShift=0\nPCtrl=0\nPAlt=0\n");
  EXPECT_EQ(h.tmrKeyScan.interval(), 80u);
  EXPECT_EQ(h.tmrPuncher.interval(), 400u);
  EXPECT_TRUE(h.inputsEnabled(false));
}

TEST_F(MainWindowTest, EmptyIntervalShowsTheConversionErrorAndStaysInEditMode) {
  h.create();
  // Empty text isn't passed over like other bad text: it counts as digits only and then fails to
  // convert. The two key codes come earlier in the order, so they are already taken and written
  // when the error stops the rest.
  edit("F1", "Z", "", "100");
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'' は整数ではありません."}));
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=112\nPncCode=90\n");
  EXPECT_EQ(h.window.engine().CheckKeyCode, 112);
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_EQ(h.lblBtn.caption(), "適用");
  EXPECT_FALSE(h.tmrKeyScan.enabled());

  // Still in edit mode, so a corrected text and one more click finish the apply.
  h.txtCheckKeyTime.setText("20");
  h.click();
  EXPECT_TRUE(h.inputsEnabled(false));
  EXPECT_EQ(h.tmrKeyScan.interval(), 20u);
}

TEST_F(MainWindowTest, IntervalAboveTheSignedRangeFailsConversion) {
  // -1 is shown as 4294967295, which is all digits but above 2147483647. Entering edit mode and
  // applying without touching the box is therefore enough to raise the error.
  h.setConf("[Main]\nScanT=-1\n");
  h.create();
  h.click();
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{"'4294967295' は整数ではありません."}));
}

TEST_F(MainWindowTest, RefusedWriteStopsApplyAndKeepsEarlierKeys) {
  h.create();
  edit("F2", "F3", "60", "600");
  // Lets the two key codes through and refuses the third write, ScanT.
  h.profile.writesLeft = 2;
  h.click();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{".\\conf.ini に書き込めません."}));
  EXPECT_EQ(h.conf(), "[Main]\nChkCode=113\nPncCode=114\n");
  EXPECT_EQ(h.tmrKeyScan.interval(), 60u);  // taken before its write was refused
  EXPECT_TRUE(h.inputsEnabled(true));
  EXPECT_FALSE(h.tmrKeyScan.enabled());
}

TEST_F(MainWindowTest, KeyNamesApplyCaseInsensitivelyAndUnknownTextAsUnknownKey) {
  h.create();
  // This name is display text for codes 243 and 244 and has no code of its own, so it is applied
  // as 255.
  edit("enter", "半角/全角", "80", "800");
  h.click();
  EXPECT_EQ(h.window.engine().CheckKeyCode, 13);
  EXPECT_EQ(h.window.engine().PunchKeyCode, 255);
  EXPECT_EQ(h.cmbCheckKey.text(), "enter");

  // A second window reads the file the first one wrote. The box kept "enter" as typed until then;
  // the new window shows the table's spelling, and 255 shows as Unknown.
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
    // Typed text is put back before each key, so the name seen afterwards must come from this
    // key-up and not from the previous round.
    h.cmbPuncher.setText("typed text");
    h.window.cmbPuncherKeyUp(code);
    // The label shows the code as four upper-case hex digits padded with zeros: 13 gives 000D.
    EXPECT_EQ(h.lblKeyCode.caption(), hex);
    EXPECT_EQ(h.cmbPuncher.text(), name);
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
  // The flush is counted per file, so this also catches a second flush on the same close.
  EXPECT_EQ(h.profile.flushed[WindowHarness::kConfIni], 1);
  EXPECT_TRUE(h.clock.errorBoxes.empty());
}

TEST_F(MainWindowTest, RefusedPositionWriteAtCloseShowsTheErrorAndReleasesTheSettings) {
  h.create();
  h.profile.writesLeft = 0;
  h.closeQuery();
  EXPECT_EQ(h.clock.errorBoxes, (std::vector<std::string>{".\\conf.ini に書き込めません."}));
  // The settings are flushed even though the position write was refused.
  EXPECT_EQ(h.profile.flushed[WindowHarness::kConfIni], 1);

  // The close did not happen (a refused log-off): later writes open the settings again.
  h.profile.writesLeft = -1;
  // One click enters edit mode and the second applies, which writes to the file again; the close
  // after them then stores the position without a second error.
  h.click();
  h.click();
  h.closeQuery();
  EXPECT_EQ(h.clock.errorBoxes.size(), 1u);
  // Searched for rather than compared whole, because the file now also holds the keys written by
  // the apply.
  EXPECT_NE(h.conf().find("Top=0\nLeft=0\n"), std::string::npos);
}

}  // namespace
