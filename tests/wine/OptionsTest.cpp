// The options in the system menu and what each option does.
#include <cstdio>
#include <string>
#include <vector>

#include "../scenarios/RecordedPresses.h"
#include "OtherPrograms.h"
#include "WineDriver.h"

namespace {

// Starts the real program for each test, chooses options from its system menu with simulated
// input, and judges the effect from outside: by conf.ini, by window styles and captions, and by
// the key events other programs receive. Settings a test needs go through writeConf before
// start(). Because the program works in a process of its own, results are mostly polled with
// WaitFor, while fixed sleeps show that nothing happened. The locked-run tests also depend on the
// order in which windows come to the front, since that decides which window a run belongs to.
TEST_F(KeyhammerWine, EachSystemMenuOptionTogglesAndIsWrittenAtOnce) {
  // Pairs each menu item with the conf.ini key it must write, so a new option of this kind needs
  // one more row here.
  const std::pair<int, const char*> items[] = {{kScanCodesItem, "ScanCodes"},
                                               {kHoldItem, "Hold"},
                                               {kTopMostItem, "TopMost"},
                                               {kLockWindowItem, "LockWindow"},
                                               {kMouseButtonsItem, "MouseButtons"},
                                               {kInstantCheckItem, "InstantCheck"},
                                               {kProfilesOptionItem, "Profiles"},
                                               {kEnglishItem, "English"},
                                               {kTrayItem, "Tray"},
                                               {kQuietItem, "Quiet"},
                                               {kBindingsItem, "Bindings"}};
  auto app = start();
  ASSERT_TRUE(app->window());
  for (const auto& [item, key] : items) {
    ChooseFromSystemMenu(*app, item);
    // The file is read afresh on each poll. While the file or the key is missing, the lookup gives
    // an empty string, which just keeps the wait going until its 2 s are over.
    EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")[key] == "1"; }, 2000)) << key;
    ChooseFromSystemMenu(*app, item);
    // Switching off must store "0", not drop the key. It also leaves the option off again before
    // the next item is tried.
    EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")[key] == "0"; }, 2000)) << key;
  }
  EXPECT_FALSE(app->errorBox());
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, DuringARunOnlyStayingOnTopCanChange) {
  // The run presses F24, which no menu takes: Enter would choose whatever item is lit.
  writeConf("[Main]\nPncCode=135\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  // These must all be refused. The last two, kDetailsItem and kProfilesItem, have no key to look
  // for in conf.ini, so they are checked further down by the absence of their dialogs.
  for (int item : {kScanCodesItem, kHoldItem, kLockWindowItem, kMouseButtonsItem, kInstantCheckItem,
                   kProfilesOptionItem, kEnglishItem, kBindingsItem, kDetailsItem, kProfilesItem}) {
    ChooseFromSystemMenu(*app, item);
    TapKey(VK_ESCAPE);  // a greyed item leaves the menu open
    TapKey(VK_ESCAPE);
  }
  // Chosen after the refused items and waited for: once TopMost is in the file, the menu is known
  // to work during a run, so the missing keys below mean refusal and not a dead menu.
  ChooseFromSystemMenu(*app, kTopMostItem);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["TopMost"] == "1"; }, 2000));
  PressCheckKey(*app);
  const auto conf = ReadConf(dir_ / "conf.ini");
  for (const char* key : {"ScanCodes", "Hold", "LockWindow", "MouseButtons", "InstantCheck",
                          "Profiles", "English", "Bindings"}) {
    // Counts the key instead of comparing it with "0": the file written above holds just PncCode,
    // so even a "0" here would mean that a choice got through.
    EXPECT_EQ(conf.count(key), 0u) << key;
  }
  EXPECT_FALSE(FindWindowW(L"KeyhammerDetails", nullptr)) << "the details dialog opened";
  EXPECT_FALSE(FindWindowW(L"KeyhammerProfiles", nullptr)) << "the profiles dialog opened";
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, StayOnTopSetsTheTopMostStyleFromTheStartAndFromTheMenu) {
  const auto topMost = [](HWND window) {
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  };
  {
    // The block ends the first program before the settings are replaced and the second one starts.
    // With no TopMost stored, the window must start as an ordinary one.
    auto app = start();
    ASSERT_TRUE(app->window());
    EXPECT_FALSE(topMost(app->window()));
    EXPECT_TRUE(app->closeAndWait());
  }
  writeConf("[Options]\nTopMost=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  EXPECT_TRUE(topMost(app->window()));
  // The option was stored as 1, so this choice switches it off; the style must leave the live
  // window without a restart.
  ChooseFromSystemMenu(*app, kTopMostItem);
  EXPECT_TRUE(WaitFor([&] { return !topMost(app->window()); }, 2000));
  EXPECT_EQ(ReadConf(dir_ / "conf.ini")["TopMost"], "0");
  EXPECT_TRUE(app->closeAndWait());
}

// Games that read the keyboard through DirectInput see only key events that carry a scan code.
TEST_F(KeyhammerWine, DirectInputReaderSeesTheKeysOnlyWithScanCodes) {
  for (const bool scanCodes : {true, false}) {
    writeConf(std::string("[Main]\nPShift=1\nPCtrl=1\nPAlt=1\n[Options]\nScanCodes=") +
              (scanCodes ? "1" : "0") + "\n");
    // Each pass has its own output file, so the pass without scan codes cannot read lines left by
    // the one before. The reader must be listening before the run starts, or it would miss the
    // first key-down.
    DirectInputReader reader(dir_ / (scanCodes ? "dinput-on.txt" : "dinput-off.txt"));
    ASSERT_TRUE(reader.ready());
    auto app = start();
    ASSERT_TRUE(app->window());
    PressCheckKey(*app);
    Sleep(1000);  // pressed at 400, released at 800
    // The default cycle of 800 ms has halves of 400: down at 400, up at 800, down again at 1200.
    // Stopping at about 1000 falls in the gap, so exactly one press and release is expected.
    PressCheckKey(*app);
    Sleep(200);
    EXPECT_TRUE(app->closeAndWait());
    // The punched key comes first, then Shift, Ctrl and Alt, and they are released in the same
    // order. Without scan codes the reader must see nothing at all.
    const std::vector<std::string> expected =
        scanCodes ? std::vector<std::string>{"0x1C down", "0x2A down", "0x1D down", "0x38 down",
                                             "0x1C up",   "0x2A up",   "0x1D up",   "0x38 up"}
                  : std::vector<std::string>{};
    std::vector<std::string> seen = reader.changes();
    // The stop sends the release sequence again; a key-up of a key already up is no change.
    EXPECT_EQ(seen, expected) << "ScanCodes=" << scanCodes;
  }
}

TEST_F(KeyhammerWine, LowLevelHookSeesTheScanCodeAndTheExtendedFlagOfAnArrow) {
  // PncCode 38 is VK_UP (0x26).
  writeConf("[Main]\nPncCode=38\nPShift=1\n[Options]\nScanCodes=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  Sleep(1000);
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
  const auto arrows = g_recorder->eventsOf({VK_UP});
  const auto shifts = g_recorder->eventsOf({VK_SHIFT, VK_LSHIFT});
  // A press and a release at least. Without these two checks the loops below would pass on empty
  // lists.
  ASSERT_GE(arrows.size(), 2u);
  ASSERT_GE(shifts.size(), 2u);
  for (const auto& event : arrows) {
    // Scan code 0x48 is shared with the 8 of the number pad; the extended flag is what makes it
    // the arrow. The left Shift's 0x2A below must come without that flag.
    EXPECT_EQ(event.scanCode, 0x48u);
    EXPECT_TRUE(event.extended);
  }
  for (const auto& event : shifts) {
    EXPECT_EQ(event.scanCode, 0x2Au);
    EXPECT_FALSE(event.extended);
  }
}

TEST_F(KeyhammerWine, LockedRunWaitsWhileAnotherWindowIsInFrontAndStopsWhenItsWindowCloses) {
  writeConf("[Main]\nPnchT=1000\nPCtrl=1\n[Options]\nLockWindow=1\n");
  OtherWindow game(L"game"), chat(L"chat");
  auto app = start();
  ASSERT_TRUE(app->window());
  // The game has to be in front before the check key is pressed, because the run locks on to the
  // window it finds there.
  ASSERT_TRUE(game.bringToFront());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 2000)) << "the run does not punch";

  // Enter would stay down for 500 ms: the switch lets go of it before.
  const double switched = KeyRecorder::Now();
  ASSERT_TRUE(chat.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  // Waiting is not stopping: the status panel changes, but the caption still says the run is on.
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  // The status turns first, then the keys come up.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN) && !KeyDown(VK_CONTROL); }, 1000));
  const auto enter = g_recorder->eventsOf({VK_RETURN});
  // One press and one release, no more. This also guards the two indexes used below.
  ASSERT_EQ(enter.size(), 2u) << Describe(g_recorder->events());
  // PnchT=1000 gives halves of 500 ms, so a release before 480 can only come from the switch of
  // windows, not from the normal rhythm.
  EXPECT_LT(enter[1].ms - enter[0].ms, 480.0) << "held for its whole half";
  std::printf("locked run: keys released %.1f ms after another window came to the front\n",
              enter[1].ms - switched);
  g_recorder->clear();
  // Longer than a whole cycle of 1000 ms, so a run that went on punching would show up in the
  // cleared recorder.
  Sleep(1200);
  EXPECT_TRUE(g_recorder->eventsOf({VK_RETURN, VK_CONTROL, VK_LCONTROL}).empty())
      << Describe(g_recorder->events());

  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"連打中"));
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 1500)) << "no punch after the return";

  // Keyhammer's own window in front is another window too.
  SetForegroundWindow(app->window());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 1000));
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"連打中"));

  // No check key this time: the run must end by itself when the window it belongs to is gone.
  game.destroy();
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 1000));
  // The caption turns first, then the keys come up.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN) && !KeyDown(VK_CONTROL); }, 1000));
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, LockedRunStartedFromKeyhammersOwnWindowBelongsToTheNextWindowInFront) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  OtherWindow game(L"game"), chat(L"chat");
  auto app = start();
  ASSERT_TRUE(app->window());
  SetForegroundWindow(app->window());
  // The switch to the front takes a moment. A check key pressed too early could start the run with
  // another window in front and lock it there.
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == app->window(); }, 2000));
  PressCheckKey(*app);
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  // Three cycles of 200 ms, time enough for a wrong punch to be recorded.
  Sleep(600);
  EXPECT_TRUE(g_recorder->eventsOf({VK_RETURN}).empty()) << "pressed into Keyhammer itself";
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 1000)) << "no punch into the game";
  // Shows that the lock settled on the game, the first other window in front: the chat window that
  // follows only makes the run wait.
  ASSERT_TRUE(chat.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
}

// The task bar (a window of its class, brought to the front between the start and the game) is
// the shell's: the run never locks on to it, and waits while it is in front.
TEST_F(KeyhammerWine, LockedRunNeverLocksOntoTheTaskBar) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  // The class name is what makes this window pass for the task bar; its title stays empty.
  OtherWindow taskBar(L"", L"Shell_TrayWnd"), game(L"game");
  auto app = start();
  ASSERT_TRUE(app->window());
  SetForegroundWindow(app->window());
  PressCheckKey(*app);
  ASSERT_TRUE(taskBar.bringToFront());
  Sleep(600);
  EXPECT_TRUE(g_recorder->eventsOf({VK_RETURN}).empty()) << "pressed into the task bar";
  EXPECT_EQ(app->text(layout::pnlAct.id), L"待機中");
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 1000)) << "no punch into the game";
  ASSERT_TRUE(taskBar.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 1000));
  // Had the run locked on to the task bar, closing it would end the run. Going back to the game
  // and finding the run still on proves whose it is.
  taskBar.destroy();
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"連打中")) << "the run is not the game's";
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
