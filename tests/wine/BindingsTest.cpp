// Several rapid-fire bindings at once, each with its own check key, punch key and rhythm.
#include <fstream>
#include <map>
#include <sstream>

#include "../RecordedPresses.h"
#include "WineDriver.h"
#include "ui/BindingDialogLayout.h"

namespace {

constexpr BYTE kF1 = VK_F1, kF2 = VK_F2, kA = 'A', kB = 'B';

// How many times the key went down so far.
std::size_t DownsOf(DWORD vk) {
  std::size_t downs = 0;
  for (const auto& event : g_recorder->eventsOf({vk})) downs += !event.up;
  return downs;
}

double MedianCycle(DWORD vk) {
  return Median(PressesIn(g_recorder->eventsOf({vk})).cycles);
}

class KeyhammerWineBindings : public KeyhammerWine {
 protected:
  // A binding's check key as a user presses it: held until the status panel shows the switch.
  static bool SwitchBinding(const KeyhammerProcess& app, BYTE vk, const std::wstring& status) {
    keybd_event(vk, 0, 0, 0);
    const bool seen = StatusBecomes(app, status);
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
    return seen;
  }
};

// Two bindings beside the window's run, each at its own rhythm; one stopped, the other goes on.
TEST_F(KeyhammerWineBindings, TwoBindingsRunBesideTheWindowsRunEachAtItsOwnRhythm) {
  writeConf(
      "[Main]\nPnchT=400\n[Options]\nBindings=1\n"
      "[Binding1]\nName=Attack\nChkCode=112\nPncCode=65\nPnchT=100\n"
      "[Binding2]\nChkCode=113\nPncCode=66\nPnchT=160\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, L"連打中 +1"));
  ASSERT_TRUE(SwitchBinding(*app, kF2, L"連打中 +2"));
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  ASSERT_TRUE(WaitFor([] { return DownsOf(kA) >= 8 && DownsOf(kB) >= 5; }, 5000))
      << Describe(g_recorder->eventsOf({kA, kB}));

  ASSERT_TRUE(SwitchBinding(*app, kF1, L"連打中 +1"));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(kA); }, 1000));
  const std::size_t attack = DownsOf(kA), other = DownsOf(kB);
  ASSERT_TRUE(WaitFor([&] { return DownsOf(kB) >= other + 3; }, 3000)) << "Binding2 stopped too";
  EXPECT_EQ(DownsOf(kA), attack);

  EXPECT_NEAR(MedianCycle(kA), 100.0, 5.0);
  EXPECT_NEAR(MedianCycle(kB), 160.0, 5.0);
  EXPECT_NEAR(MedianCycle(VK_RETURN), 400.0, 5.0);
  ASSERT_TRUE(SwitchBinding(*app, kF2, L"連打中"));
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
  for (int key : {VK_RETURN, int{kA}, int{kB}}) EXPECT_FALSE(KeyDown(key)) << key;
}

// Both runs hold Shift with their own punch keys: Shift never goes up under either's press.
TEST_F(KeyhammerWineBindings, TwoRunsWithShiftNeverReleaseItUnderTheOthersPress) {
  writeConf(
      "[Main]\nPnchT=100\nPShift=1\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=70\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, L"連打中 +1"));
  ASSERT_TRUE(WaitFor([] { return DownsOf(kA) >= 30 && DownsOf(VK_RETURN) >= 20; }, 8000));
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, L"休止中"));
  std::map<DWORD, bool> down;
  int shiftUps = 0;
  for (const auto& event :
       g_recorder->eventsOf({VK_SHIFT, VK_LSHIFT, VK_RSHIFT, VK_RETURN, DWORD{kA}})) {
    const bool shift = event.vk != VK_RETURN && event.vk != kA;
    down[shift ? VK_SHIFT : event.vk] = !event.up;
    if (shift && event.up) {
      ++shiftUps;
      EXPECT_FALSE(down[VK_RETURN] || down[kA]) << "Shift up under a press at " << event.ms;
    }
  }
  EXPECT_GE(shiftUps, 1);
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_SHIFT); }, 1000));
  EXPECT_TRUE(app->closeAndWait());
}

// With the option off the sections are kept and do nothing.
TEST_F(KeyhammerWineBindings, OffTheBindingsDoNothing) {
  writeConf("[Main]\nPncCode=145\n[Binding1]\nChkCode=112\nPncCode=65\nPnchT=100\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  g_recorder->clear();
  // Held past a scan, then as long as the binding's first press would take to come.
  keybd_event(kF1, 0, 0, 0);
  Sleep(200);
  keybd_event(kF1, 0, KEYEVENTF_KEYUP, 0);
  Sleep(300);
  EXPECT_EQ(app->text(layout::pnlAct.id), L"休止中");
  EXPECT_EQ(DownsOf(kA), 0u) << "a binding ran with the option off";
  EXPECT_TRUE(app->closeAndWait());
  EXPECT_NE(ReadConf(dir_ / "conf.ini")["PnchT"], "") << "the sections were lost";
}

// Killed while the window's run and a binding's each hold a key and a modifier: the guard
// releases everything either held.
TEST_F(KeyhammerWineBindings, AKillWhileTwoRunsHoldKeysLeavesNothingHeld) {
  writeConf(
      "[Main]\nPnchT=4000\nPShift=1\n[Options]\nBindings=1\n"
      "[Binding1]\nChkCode=112\nPncCode=65\nPnchT=4000\nPShift=0\nPCtrl=1\n");
  auto app = start();
  ASSERT_TRUE(app->hasGuard());
  PressCheckKey(*app);
  ASSERT_TRUE(SwitchBinding(*app, kF1, L"連打中 +1"));
  ASSERT_TRUE(WaitFor(
      [] { return KeyDown(VK_RETURN) && KeyDown(VK_SHIFT) && KeyDown(kA) && KeyDown(VK_CONTROL); },
      6000));
  app->terminate();
  ASSERT_TRUE(app->exited(5000));
  EXPECT_TRUE(WaitFor(
      [] {
        return !KeyDown(VK_RETURN) && !KeyDown(VK_SHIFT) && !KeyDown(kA) && !KeyDown(VK_CONTROL);
      },
      1000));
  EXPECT_EQ(app->guardExitCode(1000), std::optional<DWORD>(2));
}

// The dialog deletes a binding, adds two (the first free function keys as their check keys)
// and changes one; OK writes every section at once and they run.
TEST_F(KeyhammerWineBindings, TheDialogAddsChangesAndDeletesBindings) {
  writeConf(
      "[Main]\nPncCode=145\n[Options]\nBindings=1\n"
      "[Binding1]\nName=Old\nChkCode=112\nPncCode=65\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  ChooseFromSystemMenu(*app, kBindingsDialogItem);
  HWND dialog = nullptr;
  ASSERT_TRUE(WaitFor([&] { return (dialog = FindWindowW(L"KeyhammerBindings", nullptr)); }, 2000))
      << "no dialog";
  EXPECT_EQ(KeyhammerProcess::TextOf(dialog), L"複数の連打");
  namespace bl = binding_layout;
  const auto field = [&](const layout::Control& control) {
    return KeyhammerProcess::TextOf(GetDlgItem(dialog, control.id));
  };
  EXPECT_EQ(field(bl::txtName), L"Old");
  ClickControl(dialog, bl::btnDelete.id);
  ClickControl(dialog, bl::btnAdd.id);
  EXPECT_EQ(field(bl::txtName), L"新しい連打");
  EXPECT_EQ(field(bl::cmbCheckKey), L"F1");
  EXPECT_EQ(field(bl::cmbPuncher), L"Scroll Lock");
  ClickControl(dialog, bl::chkShift.id);
  ClickControl(dialog, bl::btnAdd.id);
  EXPECT_EQ(field(bl::cmbCheckKey), L"F2");
  ClickControl(dialog, IDOK);
  ASSERT_TRUE(WaitFor([] { return !FindWindowW(L"KeyhammerBindings", nullptr); }, 2000));
  std::ifstream file(dir_ / "conf.ini", std::ios::binary);
  std::stringstream conf;
  conf << file.rdbuf();
  // Each section whole: its keys, and what the fields changed from the window's values; a field
  // left at the window's value stays the window's.
  EXPECT_NE(conf.str().find("ChkCode=112\r\nPncCode=145\r\nPShift=1\r\n"), std::string::npos)
      << conf.str();
  EXPECT_NE(conf.str().find("[Binding2]"), std::string::npos);
  EXPECT_NE(conf.str().find("ChkCode=113\r\n"), std::string::npos);
  EXPECT_EQ(conf.str().find("Old"), std::string::npos);
  ASSERT_TRUE(SwitchBinding(*app, kF1, L"休止中 +1"));
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_SCROLL) && KeyDown(VK_SHIFT); }, 2000));
  ASSERT_TRUE(SwitchBinding(*app, kF1, L"休止中"));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
