// The first start, and the settings file as the program finds and leaves it.
#include <optional>

#include "WineDriver.h"

namespace {

// Checks what the program shows when it starts without a settings file, with stored settings and
// with a file it cannot write, and what it leaves in conf.ini when it ends. Each test prepares the
// folder before start(), reads the controls by their layout ids, and then looks at the file or the
// error box. The file is compared after the program has closed or answered the log-off message, so
// that its writing is done.
TEST_F(KeyhammerWine, FirstStartShowsTheDefaultsAndCloseWritesOnlyThePosition) {
  auto app = start();
  ASSERT_TRUE(app->window());
  EXPECT_EQ(app->caption(), L"Keyhammer [休止中]");
  EXPECT_EQ(app->text(layout::cmbCheckKey.id), L"Print Screen");
  EXPECT_EQ(app->text(layout::cmbPuncher.id), L"Enter");
  EXPECT_EQ(app->text(layout::txtCheckKeyTime.id), L"80");
  EXPECT_EQ(app->text(layout::txtPunchTime.id), L"800");
  EXPECT_EQ(app->text(layout::pnlAct.id), L"休止中");
  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"Code");
  EXPECT_EQ(app->text(layout::Label3.id), L"検出間隔(ms)");
  EXPECT_EQ(app->itemCount(layout::cmbCheckKey.id), 100);
  EXPECT_EQ(app->itemCount(layout::cmbPuncher.id), 100);
  // The inputs are locked until the settings button is pressed.
  for (int id : kInputs) EXPECT_FALSE(app->enabled(id)) << id;
  for (int id : {layout::chkShift.id, layout::chkCTRL.id, layout::chkAlt.id}) {
    EXPECT_FALSE(app->checked(id));
  }
  const RECT client = app->clientRect();
  EXPECT_EQ(client.right, layout::ClientWidth);
  EXPECT_EQ(client.bottom, layout::ClientHeight);
  EXPECT_EQ(app->windowRect().left, 0);
  EXPECT_EQ(app->windowRect().top, 0);
  EXPECT_FALSE(fs::exists(dir_ / "conf.ini")) << "reading must not create the file";

  // Moves the window to x 120, y 90, away from the 0, 0 it started at, so the stored Left=120 and
  // Top=90 must come from the real position.
  SetWindowPos(app->window(), nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(app->closeAndWait());
  const auto conf = ReadConf(dir_ / "conf.ini");
  // Compares the whole map: any further key, such as a default written along, fails the test.
  EXPECT_EQ(conf, (std::map<std::string, std::string>{{"Top", "90"}, {"Left", "120"}}));
}

TEST_F(KeyhammerWine, StoredSettingsAreShownAtStart) {
  // Odd values on purpose. 0x7B is hexadecimal for 123, F12. 269 is 256 + 13 and must show as
  // Unknown, not as Enter (13), which its low byte alone would give. The cycle of 801 is shown as
  // 800.
  writeConf("[Main]\nTop=40\nLeft=30\nChkCode=0x7B\nPncCode=269\nScanT=20\nPnchT=801\nPAlt=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  EXPECT_EQ(app->windowRect().top, 40);
  EXPECT_EQ(app->windowRect().left, 30);
  EXPECT_EQ(app->text(layout::cmbCheckKey.id), L"F12");
  EXPECT_EQ(app->text(layout::cmbPuncher.id), L"Unknown");
  EXPECT_EQ(app->text(layout::txtCheckKeyTime.id), L"20");
  EXPECT_EQ(app->text(layout::txtPunchTime.id), L"800");
  EXPECT_TRUE(app->checked(layout::chkAlt.id));
  EXPECT_FALSE(app->checked(layout::chkShift.id));
}

TEST_F(KeyhammerWine, UnwritableSettingsFileShowsTheWriteError) {
  // A folder where the file should be: the profile calls cannot write it.
  fs::create_directories(dir_ / "conf.ini" / "inside");
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  // The first click opened the settings for editing; this one applies them and so runs into the
  // write error.
  app->click(layout::lblBtn.id);
  std::optional<KeyhammerProcess::MessageBox> box;
  ASSERT_TRUE(WaitFor([&] { return (box = app->errorBox()).has_value(); }, 3000));
  EXPECT_EQ(box->text, L".\\conf.ini に書き込めません.");
  app->dismiss(*box);
  EXPECT_TRUE(WaitFor([&] { return !app->errorBox(); }, 3000));
  // The button still says 適用: after the failed write the settings stay open for editing.
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");

  // The close shows the same error, then goes ahead.
  PostMessageW(app->window(), WM_CLOSE, 0, 0);
  // The close was posted, not sent: a sent message could hold this thread while the error box is
  // open, and this same thread has to dismiss it.
  ASSERT_TRUE(WaitFor([&] { return (box = app->errorBox()).has_value(); }, 3000));
  EXPECT_EQ(box->text, L".\\conf.ini に書き込めません.");
  app->dismiss(*box);
  // Under Wine without a window manager, each top-level window takes 2 s to go away.
  EXPECT_TRUE(app->exited(10000));
}

TEST_F(KeyhammerWine, CloseAndLogOffWriteThePosition) {
  for (bool logOff : {false, true}) {
    // Removes what the pass before wrote, so the keys found below come from this one. In the first
    // pass there is no file, which is no error.
    fs::remove(dir_ / "conf.ini");
    auto app = start();
    ASSERT_TRUE(app->window());
    if (logOff) {
      // Only the question whether the session may end is sent, so the position must be written
      // while answering it. The call waits for the answer, up to 5 s, and the file can be read
      // right after.
      SendMessageTimeoutW(app->window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                          nullptr);
    } else {
      ASSERT_TRUE(app->closeAndWait());
    }
    const auto conf = ReadConf(dir_ / "conf.ini");
    EXPECT_EQ(conf.count("Top"), 1u) << logOff;
    EXPECT_EQ(conf.count("Left"), 1u) << logOff;
  }
}

}  // namespace
