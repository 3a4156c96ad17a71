// Several rapid-fire bindings at once, each with its own check key, punch key and rhythm.
#include <fstream>
#include <map>
#include <sstream>

#include "../scenarios/RecordedPresses.h"
#include "WineDriver.h"
#include "ui/BindingDialogLayout.h"

namespace {

// How many times the key went down so far.
std::size_t DownsOf(DWORD vk) {
  std::size_t downs = 0;
  for (const auto& event : g_recorder->eventsOf({vk})) downs += !event.up;
  return downs;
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

// With the option off the sections are kept and do nothing.
TEST_F(KeyhammerWineBindings, OffTheBindingsDoNothing) {
  writeConf("[Main]\nPncCode=145\n[Binding1]\nChkCode=112\nPncCode=65\nPnchT=100\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  g_recorder->clear();
  // Held past a scan, then as long as the binding's first press would take to come.
  keybd_event(VK_F1, 0, 0, 0);
  Sleep(200);
  keybd_event(VK_F1, 0, KEYEVENTF_KEYUP, 0);
  Sleep(300);
  EXPECT_EQ(app->text(layout::pnlAct.id), L"休止中");
  EXPECT_EQ(DownsOf('A'), 0u) << "a binding ran with the option off";
  EXPECT_TRUE(app->closeAndWait());
  EXPECT_NE(ReadConf(dir_ / "conf.ini")["PnchT"], "") << "the sections were lost";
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
  ASSERT_TRUE(SwitchBinding(*app, VK_F1, L"休止中 +1"));
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_SCROLL) && KeyDown(VK_SHIFT); }, 2000));
  ASSERT_TRUE(SwitchBinding(*app, VK_F1, L"休止中"));
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace
