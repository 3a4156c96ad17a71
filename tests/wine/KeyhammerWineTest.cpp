/*
 * Drives the real program through its window, its settings file and injected input, and checks
 * what it shows, writes and sends. wmain stores the two paths and the one recorder in globals
 * before the tests run. A test gets an empty folder named after it, may write conf.ini there,
 * starts the program in it and then compares controls, file and recorded events. Expected key
 * times follow from the punch interval: the key is down for one half and up for the other.
 * Keyboard, pointer and foreground window are shared by the whole desktop, so the tests need it to
 * themselves.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <sstream>
#include <tuple>

#include "KeyRecorder.h"
#include "KeyhammerProcess.h"
#include "OtherPrograms.h"
#include "ui/MainWindowLayout.h"

namespace fs = std::filesystem;

namespace {

// Set by wmain before RUN_ALL_TESTS; the fixture uses them without a check.
std::wstring g_executable;
fs::path g_workRoot;
KeyRecorder* g_recorder;

// Longer than the usual Windows double-click time of 500 ms, so that clicks this far apart count
// as separate ones.
constexpr DWORD kDoubleClickGapMs = 700;

// The settings file as key/value pairs of section Main (other sections are not used).
std::map<std::string, std::string> ReadConf(const fs::path& file) {
  // Lines without an equals sign, such as section headers, are skipped. Keys of all sections land
  // in this one map, where a later duplicate wins, and a missing file gives an empty map.
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::string Describe(const std::vector<KeyRecorder::Event>& events) {
  std::ostringstream text;
  // Times count from the first event, so events at 5000.0 and 5400.0 print as 0ms and 400ms.
  const double start = events.empty() ? 0 : events.front().ms;
  for (const auto& event : events) {
    text << static_cast<int>(event.ms - start) << "ms " << event.vk << (event.up ? " up" : " down")
         << "\n";
  }
  return text.str();
}

class KeyhammerWine : public ::testing::Test {
 protected:
  void SetUp() override {
    // The name of a parameterised test holds a slash, which makes a nested folder. The old folder
    // is removed first, as a conf.ini from an earlier run would be read as stored settings.
    dir_ = g_workRoot / ::testing::UnitTest::GetInstance()->current_test_info()->name();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    g_recorder->clear();
  }
  // Runs after the test body, whose local app object has by then ended its program. The count
  // covers the whole system, so a Keyhammer.exe started elsewhere makes this fail too.
  void TearDown() override {
    // The program's guard ends with it: no test leaves one behind.
    EXPECT_TRUE(WaitFor([] { return KeyhammerProcessCount() == 0; }, 2000))
        << "a Keyhammer.exe outlived its test";
  }

  // The temporary stream is closed at the end of the statement, so the file is complete before a
  // program starts; an existing one is overwritten.
  void writeConf(const std::string& text) { std::ofstream(dir_ / "conf.ini") << text; }

  std::unique_ptr<KeyhammerProcess> start() {
    // Under Wine on a display without a window manager, a window that opens under the pointer
    // can take no key events until the pointer moves; a user starts it from elsewhere anyway.
    SetCursorPos(900, 700);
    // A missing window is only recorded as a failure and the object still comes back, so callers
    // have to check window() before they use it.
    auto app = std::make_unique<KeyhammerProcess>(g_executable, dir_);
    EXPECT_NE(app->window(), nullptr) << "the window did not appear";
    return app;
  }

  // The check key as a user presses it: held until the caption shows the switch (the user
  // hears the beep), so a busy machine that delays a scan tick cannot lose the press.
  static void PressCheckKey(KeyhammerProcess& app, BYTE vk = VK_SNAPSHOT) {
    // Taken before the press, since any change from it counts as the switch, in either direction.
    // The key-up is sent even after a timeout, so no later test begins with the check key held.
    const std::wstring before = app.caption();
    keybd_event(vk, 0, 0, 0);
    EXPECT_TRUE(WaitFor([&] { return app.caption() != before; }, 2000)) << "press not seen";
    keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
  }

  // The top bit tells whether the key is down now; the other bits are masked out.
  static bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }

  // Whether the status panel comes to show this text within a second.
  static bool StatusBecomes(const KeyhammerProcess& app, const std::wstring& status) {
    return WaitFor([&] { return app.text(layout::pnlAct.id) == status; }, 1000);
  }

  // Enters edit mode; a later click waits out the double-click time first.
  static void ClickButton(KeyhammerProcess& app) {
    app.click(layout::lblBtn.id);
    Sleep(kDoubleClickGapMs);
  }

  fs::path dir_;
};

// The controls that are enabled only in edit mode. The button that enters and leaves the mode is
// not among them.
const int kInputs[] = {layout::cmbCheckKey.id,  layout::cmbPuncher.id, layout::txtCheckKeyTime.id,
                       layout::txtPunchTime.id, layout::chkShift.id,   layout::chkCTRL.id,
                       layout::chkAlt.id};

// Without a conf.ini the program shows its own defaults. The file may come into being only at the
// close, with the moved position and none of the untouched settings.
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

  // The flags keep size and z-order, so the two zeros have no effect. The window goes to x 120 and
  // y 90, which the file then gives as Left and Top.
  SetWindowPos(app->window(), nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ASSERT_TRUE(app->closeAndWait());
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf, (std::map<std::string, std::string>{{"Top", "90"}, {"Left", "120"}}));
}

// Covers values shown differently from how they are stored: 0x7B is hexadecimal for 123, the code
// of F12; 269 is 256 + 13 and shows as Unknown, not as Enter, whose code is 13; the odd interval
// 801 shows as 800.
TEST_F(KeyhammerWine, StoredSettingsAreShownAtStart) {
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

// Enter goes down about 400, 1200 and 2000 ms into the run and up at 800 and 1600; the stop after
// 2100 releases the third press. With Shift beside Enter that makes 12 events, and the check for
// 10 leaves some room.
TEST_F(KeyhammerWine, DefaultRunPressesEnterEvery400MsAndTheStopReleasesIt) {
  writeConf("[Main]\nPShift=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  const double pressed = KeyRecorder::Now();
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  EXPECT_EQ(app->text(layout::pnlAct.id), L"連打中");
  Sleep(2100);
  PressCheckKey(*app);
  EXPECT_EQ(app->caption(), L"Keyhammer [休止中]");
  EXPECT_EQ(app->text(layout::pnlAct.id), L"休止中");
  Sleep(300);

  const auto events = g_recorder->eventsOf({VK_RETURN, VK_SHIFT, VK_LSHIFT, VK_RSHIFT});
  ASSERT_GE(events.size(), 10u);
  // Enter goes down first, then Shift; Enter comes up first, then Shift.
  for (std::size_t i = 0; i + 1 < events.size(); i += 2) {
    EXPECT_EQ(events[i].vk, static_cast<DWORD>(VK_RETURN)) << i;
    EXPECT_NE(events[i + 1].vk, static_cast<DWORD>(VK_RETURN)) << i;
    EXPECT_EQ(events[i].up, events[i + 1].up) << i;
    // Pairs alternate: i = 0 is a press, 2 a release, 4 a press again.
    EXPECT_EQ(events[i].up, (i / 2) % 2 == 1) << i;
    EXPECT_TRUE(events[i].injected);
  }
  const double firstDown = events.front().ms - pressed;
  EXPECT_GE(firstDown, 400.0);
  // Half an interval, plus up to one scan interval of 80 ms until the check key is noticed, plus
  // 60 ms of slack.
  EXPECT_LE(firstDown, 400.0 + 80.0 + 60.0);
  std::vector<double> enterTimes;
  for (const auto& event : events) {
    if (event.vk == VK_RETURN) enterTimes.push_back(event.ms);
  }
  // Every half lasts 400 ms, up to the stop, which releases at once.
  for (std::size_t i = 1; i + 1 < enterTimes.size(); ++i) {
    EXPECT_NEAR(enterTimes[i] - enterTimes[i - 1], 400.0, 40.0) << i;
  }
  EXPECT_TRUE(events[events.size() - 2].up);
  EXPECT_TRUE(events.back().up);
  EXPECT_FALSE(KeyDown(VK_RETURN));
  EXPECT_FALSE(KeyDown(VK_SHIFT));
}

TEST_F(KeyhammerWine, EditCaptureApplySavesAndTakesEffectAtOnce) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  for (int id : kInputs) EXPECT_TRUE(app->enabled(id)) << id;

  app->click(layout::cmbCheckKey.id);
  TapKey(VK_F2);
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbCheckKey.id) == L"F2"; }, 1000));
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"0071");
  // Tab moves into the next key box, and its key-up lands there.
  TapKey(VK_TAB);
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbPuncher.id) == L"Tab"; }, 1000));
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"0009");
  TapKey('A');
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbPuncher.id) == L"A"; }, 1000));
  app->retype(layout::txtCheckKeyTime.id, L"40");
  app->retype(layout::txtPunchTime.id, L"1234567");  // at most six characters go in
  EXPECT_EQ(app->text(layout::txtPunchTime.id), L"123456");
  app->retype(layout::txtPunchTime.id, L"100");
  app->click(layout::chkShift.id);
  Sleep(kDoubleClickGapMs);
  ClickButton(*app);

  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  for (int id : kInputs) EXPECT_FALSE(app->enabled(id)) << id;
  // F2 is 0x71, stored in decimal as 113, and A is 65. Top and Left are absent because the
  // position is written when the program closes, not on apply.
  EXPECT_EQ(ReadConf(dir_ / "conf.ini"), (std::map<std::string, std::string>{{"ChkCode", "113"},
                                                                             {"PncCode", "65"},
                                                                             {"ScanT", "40"},
                                                                             {"PnchT", "100"},
                                                                             {"PShift", "1"},
                                                                             {"PCtrl", "0"},
                                                                             {"PAlt", "0"}}));

  // The typing above also produced events for A, which must not count as punches.
  g_recorder->clear();
  PressCheckKey(*app, VK_F2);
  Sleep(1000);
  PressCheckKey(*app, VK_F2);
  Sleep(200);
  std::vector<double> downs;
  for (const auto& event : g_recorder->eventsOf({'A'})) {
    if (!event.up) downs.push_back(event.ms);
  }
  // An interval of 100 puts about ten presses into the second; asking for eight leaves room for a
  // slow machine.
  ASSERT_GE(downs.size(), 8u) << Describe(g_recorder->events());
  for (std::size_t i = 1; i < downs.size(); ++i) EXPECT_NEAR(downs[i] - downs[i - 1], 100.0, 25.0);
  EXPECT_FALSE(KeyDown('A'));
  EXPECT_FALSE(KeyDown(VK_SHIFT));
}

TEST_F(KeyhammerWine, DoubleClickEntersEditModeAndStaysThere) {
  auto app = start();
  ASSERT_TRUE(app->window());
  const HWND button = app->control(layout::lblBtn.id);
  RECT rect;
  GetWindowRect(button, &rect);
  const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  // All four button events go out in one call, so the two clicks fall within the double-click
  // time. The second one must not apply the edit and leave the mode.
  INPUT clicks[4]{};
  for (int i = 0; i < 4; ++i) {
    clicks[i].type = INPUT_MOUSE;
    clicks[i].mi.dwFlags = i % 2 ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_LEFTDOWN;
  }
  SendInput(4, clicks, sizeof(INPUT));
  Sleep(300);
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  EXPECT_TRUE(app->enabled(layout::cmbCheckKey.id));
}

TEST_F(KeyhammerWine, PointerIsAHandOverTheButtonOnly) {
  auto app = start();
  ASSERT_TRUE(app->window());
  const auto pointerAt = [](POINT point) {
    // The pointer is set one pixel short and goes the last step as real input, so that the program
    // gets a mouse move and chooses its cursor anew.
    SetCursorPos(point.x - 1, point.y);
    INPUT move{};
    move.type = INPUT_MOUSE;
    move.mi.dx = 1;
    move.mi.dwFlags = MOUSEEVENTF_MOVE;
    SendInput(1, &move, sizeof move);
    Sleep(200);
    CURSORINFO info{};
    info.cbSize = sizeof info;
    GetCursorInfo(&info);
    return info.hCursor;
  };
  // Cursor handles differ between processes here: compare what the program shows.
  RECT button;
  GetWindowRect(app->control(layout::lblBtn.id), &button);
  const POINT overButton{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  POINT blank{160, 66};  // between the check boxes and the status panel
  ClientToScreen(app->window(), &blank);
  POINT overLabel{20, 14};  // on "検出キー"
  ClientToScreen(app->window(), &overLabel);
  // The first handle comes from a blank spot and the second from the button. They must differ
  // before the later comparisons with the hand mean anything.
  const HCURSOR arrow = pointerAt(blank);
  const HCURSOR hand = pointerAt(overButton);
  EXPECT_NE(hand, arrow);
  EXPECT_NE(pointerAt(blank), hand);
  EXPECT_EQ(pointerAt(overButton), hand);
  EXPECT_NE(pointerAt(overLabel), hand);
}

// Alt arrives in the system key messages, which are separate from the plain ones, so its capture
// needs a test of its own. Its code 0x12 is shown as four hexadecimal digits.
TEST_F(KeyhammerWine, SystemKeysAreCapturedToo) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->click(layout::cmbPuncher.id);
  TapKey(VK_MENU);
  EXPECT_TRUE(WaitFor([&] { return app->text(layout::cmbPuncher.id) == L"Alt"; }, 1000));
  EXPECT_EQ(app->text(layout::lblKeyCode.id), L"0012");
}

// The apply goes through and edit mode ends, but text that is no number stays out of the file:
// ScanT is absent, PnchT is written, and the box keeps what was typed.
TEST_F(KeyhammerWine, RejectedIntervalTextStaysOutOfTheSettings) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->retype(layout::txtCheckKeyTime.id, L"8x");
  ClickButton(*app);
  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.count("ScanT"), 0u);
  EXPECT_EQ(conf.at("PnchT"), "800");
  EXPECT_EQ(app->text(layout::txtCheckKeyTime.id), L"8x");
}

// Empty text is treated differently from 8x: the apply stops with an error box and edit mode
// stays. The check key, 44 for Print Screen, is written before the failing value is reached, so it
// is in the file while PnchT is not.
TEST_F(KeyhammerWine, EmptyIntervalShowsTheConversionErrorAndStaysInEditMode) {
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->retype(layout::txtPunchTime.id, L"");
  app->click(layout::lblBtn.id);
  std::optional<KeyhammerProcess::MessageBox> box;
  // The polled condition also fills box, which the checks after it read.
  ASSERT_TRUE(WaitFor([&] { return (box = app->errorBox()).has_value(); }, 3000));
  EXPECT_EQ(box->title, L"Keyhammer");
  EXPECT_EQ(box->text, L"'' は整数ではありません.");
  app->dismiss(*box);
  EXPECT_TRUE(WaitFor([&] { return !app->errorBox(); }, 3000));
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  EXPECT_TRUE(app->enabled(layout::txtPunchTime.id));
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("ChkCode"), "44");
  EXPECT_EQ(conf.count("PnchT"), 0u);
}

TEST_F(KeyhammerWine, UnwritableSettingsFileShowsTheWriteError) {
  // A folder where the file should be: the profile calls cannot write it.
  fs::create_directories(dir_ / "conf.ini" / "inside");
  auto app = start();
  ASSERT_TRUE(app->window());
  ClickButton(*app);
  app->click(layout::lblBtn.id);
  std::optional<KeyhammerProcess::MessageBox> box;
  ASSERT_TRUE(WaitFor([&] { return (box = app->errorBox()).has_value(); }, 3000));
  EXPECT_EQ(box->text, L".\\conf.ini に書き込めません.");
  app->dismiss(*box);
  EXPECT_TRUE(WaitFor([&] { return !app->errorBox(); }, 3000));
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");

  // The close shows the same error, then goes ahead.
  PostMessageW(app->window(), WM_CLOSE, 0, 0);
  // The close was posted because the error box is modal: a sent message would not return until
  // somebody dismissed the box, which is this test's own job.
  ASSERT_TRUE(WaitFor([&] { return (box = app->errorBox()).has_value(); }, 3000));
  EXPECT_EQ(box->text, L".\\conf.ini に書き込めません.");
  app->dismiss(*box);
  // Under Wine without a window manager, each top-level window takes 2 s to go away.
  EXPECT_TRUE(app->exited(10000));
}

// Every way a run can end, at a random moment of either half, with every set of modifiers:
// afterwards no key the program pressed is down. The program releases what it holds on every
// ending it hears of; a kill or a crash leaves it to the guard.
enum class EndingKind { Heard, Dies };

// The name goes into the test's name and its random seed; the kind decides which checks follow the
// ending.
struct Ending {
  const char* name;
  EndingKind kind;
  std::function<void(KeyhammerProcess&)> end;
};

// GoogleTest finds this through argument-dependent lookup, so a failure shows the ending's name in
// place of the object's bytes.
void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

const Ending kEndings[] = {
    {"CheckKey", EndingKind::Heard,
     [](KeyhammerProcess& app) {
       keybd_event(VK_SNAPSHOT, 0, 0, 0);
       WaitFor([&] { return app.caption() == L"Keyhammer [休止中]"; }, 2000);
       keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
       // The caption turns before the keys come up, so the stop gets a moment to finish.
       Sleep(100);
     }},
    {"Close", EndingKind::Heard, [](KeyhammerProcess& app) { EXPECT_TRUE(app.closeAndWait()); }},
    {"LogOff", EndingKind::Heard,
     [](KeyhammerProcess& app) {
       DWORD_PTR agreed = 0;
       // Only the question a log-off asks is sent, and no log-off follows, so the program keeps
       // running. It has to agree and let go of its keys on the question alone.
       SendMessageTimeoutW(app.window(), WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_BLOCK, 5000,
                           &agreed);
       EXPECT_EQ(agreed, TRUE);
       Sleep(100);
     }},
    {"TerminateProcess", EndingKind::Dies, [](KeyhammerProcess& app) { app.terminate(); }},
    {"Crash", EndingKind::Dies, [](KeyhammerProcess& app) { app.crash(); }},
};

constexpr int kPressedKeys[] = {VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU};

// For Shift, Ctrl and Alt these codes cover the left and the right key, so the sides need no check
// of their own.
bool AnyPressedKeyDown() {
  for (int key : kPressedKeys) {
    if (GetAsyncKeyState(key) & 0x8000) return true;
  }
  return false;
}

// Adds an ending and a modifier mask as parameters to the folder, start and key helpers of the
// base fixture.
class KeyhammerWineEndings : public KeyhammerWine,
                             public ::testing::WithParamInterface<std::tuple<Ending, int>> {};

TEST_P(KeyhammerWineEndings, EndingDuringARunLeavesNoKeyDown) {
  const auto& [ending, modifiers] = GetParam();
  std::ostringstream conf;
  // Bits 0, 1 and 2 of the mask stand for Shift, Ctrl and Alt: 5 writes PShift=1, PCtrl=0 and
  // PAlt=1.
  conf << "[Main]\nPnchT=200\nPShift=" << (modifiers & 1) << "\nPCtrl=" << (modifiers >> 1 & 1)
       << "\nPAlt=" << (modifiers >> 2 & 1) << "\n";
  writeConf(conf.str());
  auto app = start();
  ASSERT_TRUE(app->window());
  ASSERT_TRUE(app->hasGuard());
  PressCheckKey(*app);
  // The random wait counts from the first press; before it there would be nothing held to release.
  ASSERT_TRUE(WaitFor([&] { return KeyDown(VK_RETURN); }, 2000));
  // The seed comes from the parameters, so a case draws the same wait on every run with the same
  // library: Crash with mask 3 gives 3 * 31 + 5 = 98. At an interval of 200, a wait of 0 to 200 ms
  // covers both halves.
  std::mt19937 random(static_cast<unsigned>(modifiers * 31 + std::strlen(ending.name)));
  Sleep(static_cast<DWORD>(std::uniform_int_distribution<int>(0, 200)(random)));  // either half
  const double ended = KeyRecorder::Now();
  ending.end(*app);
  if (ending.kind == EndingKind::Dies) {
    ASSERT_TRUE(app->exited(5000));
    // Released at all here, at any moment; how fast is the test of a kill while keys are held.
    EXPECT_TRUE(WaitFor([] { return !AnyPressedKeyDown(); }, 1000));
    // Starts at the ending itself, so the figure is 0.0 when no key-up came after it.
    double lastUp = ended;
    for (const auto& event : g_recorder->eventsOf({VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU})) {
      if (event.up && event.ms > lastUp) lastUp = event.ms;
    }
    RecordProperty("release_ms", std::to_string(lastUp - ended));
    std::printf("%s: last key-up %.1f ms after the end\n", ending.name, lastUp - ended);
  }
  for (int key : kPressedKeys) EXPECT_FALSE(KeyDown(key)) << key;
  // The hook sees the events a moment after the system has taken them.
  EXPECT_TRUE(WaitFor(
      [] {
        const auto enter = g_recorder->eventsOf({VK_RETURN});
        return !enter.empty() && enter.back().up;
      },
      1000));

  // After an ending the program heard of, its guard had nothing to send.
  app->terminate();
  // The guard ends with its program, which the check key and the log-off question leave running;
  // that is why it was terminated just before this wait.
  const auto guardExit = app->guardExitCode(2000);
  ASSERT_TRUE(guardExit.has_value()) << "the guard outlived its program";
  if (ending.kind == EndingKind::Heard) {
    EXPECT_EQ(*guardExit, 0u);
  } else {
    // 0 when the end fell into the released half and nothing was held, 2 when the guard had keys
    // to release.
    EXPECT_TRUE(*guardExit == 0u || *guardExit == 2u) << *guardExit;
  }
}

// Five endings and eight masks make 40 tests. Each needs a name of its own, built from both
// parameters: Crash with mask 5 becomes CrashShiftAlt, and mask 0 adds nothing.
INSTANTIATE_TEST_SUITE_P(Endings, KeyhammerWineEndings,
                         ::testing::Combine(::testing::ValuesIn(kEndings), ::testing::Range(0, 8)),
                         [](const ::testing::TestParamInfo<std::tuple<Ending, int>>& info) {
                           const int modifiers = std::get<1>(info.param);
                           return std::string(std::get<0>(info.param).name) +
                                  (modifiers & 1 ? "Shift" : "") + (modifiers & 2 ? "Ctrl" : "") +
                                  (modifiers & 4 ? "Alt" : "");
                         });

// Killed while the punch key and every modifier are down: the guard releases them all, within
// 100 ms of the end, and says so in its exit code.
TEST_F(KeyhammerWine, KilledHoldingKeysTheGuardReleasesThemWithin100Ms) {
  // An interval of 4000 keeps the keys down for 2000 ms, long enough to see them down and kill the
  // program while they are still held.
  writeConf("[Main]\nPnchT=4000\nPShift=1\nPCtrl=1\nPAlt=1\n");
  std::vector<double> delays;
  for (int round = 0; round < 5; ++round) {
    g_recorder->clear();
    auto app = start();
    ASSERT_TRUE(app->hasGuard());
    PressCheckKey(*app);
    // Alt is the last of the four to go down, so once it is down the others are too.
    ASSERT_TRUE(WaitFor([] { return KeyDown(VK_MENU); }, 4000));
    app->terminate();
    ASSERT_TRUE(app->exited(5000));
    // Read after the exit was seen, a little later than the end itself, so a quick release can
    // even give a delay below zero.
    const double ended = KeyRecorder::Now();
    EXPECT_TRUE(WaitFor([] { return !AnyPressedKeyDown(); }, 100));
    EXPECT_EQ(app->guardExitCode(1000), std::optional<DWORD>(2));
    const auto ups = g_recorder->eventsOf({VK_RETURN, VK_SHIFT, VK_CONTROL, VK_MENU});
    ASSERT_FALSE(ups.empty());
    EXPECT_TRUE(ups.back().up);
    delays.push_back(ups.back().ms - ended);
  }
  std::ostringstream figures;
  for (double delay : delays) figures << delay << " ";
  RecordProperty("release_after_exit_ms", figures.str());
  std::printf("last key-up after the exit was seen (ms): %s\n", figures.str().c_str());
}

TEST_F(KeyhammerWine, StoredPositionOffTheScreenOpensOnIt) {
  struct Case {
    const char* conf;
    LONG left, top;  // where the window opens; -1: at the right edge of the screen
  };
  // A position far off on both axes falls back to 0, 0. Left=5000 is pulled in until the right
  // edges meet: a window 300 wide on a screen 1024 wide would open at 724. Left=-100 stays, as
  // part of the window still shows.
  const Case cases[] = {
      {"[Main]\nTop=-32000\nLeft=-32000\n", 0, 0},
      {"[Main]\nTop=100\nLeft=5000\n", -1, 100},
      {"[Main]\nTop=10\nLeft=-100\n", -100, 10},
  };
  for (const Case& c : cases) {
    writeConf(c.conf);
    auto app = start();
    ASSERT_TRUE(app->window());
    const RECT rect = app->windowRect();
    EXPECT_EQ(rect.left,
              c.left == -1 ? GetSystemMetrics(SM_CXSCREEN) - (rect.right - rect.left) : c.left)
        << c.conf;
    EXPECT_EQ(rect.top, c.top) << c.conf;
    ASSERT_TRUE(app->closeAndWait());
  }
}

TEST_F(KeyhammerWine, StartedMinimisedAndClosedKeepsThePosition) {
  writeConf("[Main]\nTop=40\nLeft=30\n");
  // Built directly, because start() does not pass a show command.
  KeyhammerProcess app(g_executable, dir_, SW_SHOWMINNOACTIVE);
  ASSERT_TRUE(app.window());
  EXPECT_FALSE(IsWindowVisible(app.window()));
  // Restored from its task-bar button, the window shows where it was stored.
  SendMessageW(app.owner(), WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(app.window()) != FALSE; }, 2000));
  EXPECT_EQ(app.windowRect().top, 40);
  EXPECT_EQ(app.windowRect().left, 30);
  // Minimised once more, so that the close comes while the window is hidden and the position
  // written has to be the restored one.
  SendMessageW(app.owner(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
  // Close on the task-bar button's menu.
  PostMessageW(app.owner(), WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(app.exited(10000));
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("Top"), "40");
  EXPECT_EQ(conf.at("Left"), "30");
}

TEST_F(KeyhammerWine, TheApplicationWindowCarriesMinimiseRestoreAndClose) {
  writeConf("[Main]\nTop=40\nLeft=30\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  // The main window has no minimise box of its own. Its owner takes the minimise, restore and
  // close commands, and the main window has to follow it.
  const HWND owner = app->owner();
  ASSERT_TRUE(owner);
  EXPECT_EQ(GetAncestor(owner, GA_ROOT), owner) << "a top-level window";
  EXPECT_EQ(KeyhammerProcess::TextOf(owner), L"Keyhammer");
  EXPECT_EQ(GetWindowLongW(app->window(), GWL_STYLE) & WS_MINIMIZEBOX, 0);
  const RECT before = app->windowRect();

  SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(app->window()); }, 2000));
  EXPECT_TRUE(IsIconic(owner));
  SendMessageW(owner, WM_SYSCOMMAND, SC_RESTORE, 0);
  EXPECT_TRUE(WaitFor([&] { return IsWindowVisible(app->window()) != FALSE; }, 2000));
  const RECT after = app->windowRect();
  EXPECT_EQ(after.left, before.left);
  EXPECT_EQ(after.top, before.top);

  // Minimised again, then closed through the application: the restored position is written.
  SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  PostMessageW(owner, WM_SYSCOMMAND, SC_CLOSE, 0);
  ASSERT_TRUE(app->exited(10000));
  const auto conf = ReadConf(dir_ / "conf.ini");
  EXPECT_EQ(conf.at("Top"), "40");
  EXPECT_EQ(conf.at("Left"), "30");
}

TEST_F(KeyhammerWine, ButtonActsOnlyOnAReleaseOverIt) {
  auto app = start();
  ASSERT_TRUE(app->window());
  RECT button;
  GetWindowRect(app->control(layout::lblBtn.id), &button);
  const POINT centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
  SetCursorPos(centre.x, centre.y);
  Sleep(30);
  INPUT input{};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  SendInput(1, &input, sizeof input);
  Sleep(30);
  // Moved 120 pixels off the button while the mouse button is down, so the release lands elsewhere
  // and the press must not count as a click.
  SetCursorPos(centre.x - 120, centre.y);
  Sleep(30);
  input.mi.dwFlags = MOUSEEVENTF_LEFTUP;
  SendInput(1, &input, sizeof input);
  Sleep(100);
  EXPECT_FALSE(app->enabled(layout::cmbCheckKey.id)) << "a press let go elsewhere acted";
  EXPECT_EQ(app->text(layout::lblBtn.id), L"設定");
  // Keeps the abandoned press from pairing with the next click as a double click.
  Sleep(kDoubleClickGapMs);
  app->click(layout::lblBtn.id);
  EXPECT_TRUE(app->enabled(layout::cmbCheckKey.id));
  EXPECT_EQ(app->text(layout::lblBtn.id), L"適用");
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, CloseAndLogOffWriteThePosition) {
  for (bool logOff : {false, true}) {
    // Removed so that the second pass cannot pass on the keys the first one wrote.
    fs::remove(dir_ / "conf.ini");
    auto app = start();
    ASSERT_TRUE(app->window());
    if (logOff) {
      // The program is not closed in this pass, so the position must be in the file by the time
      // the question is answered. The app object ends the program when the loop body is left.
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

// Chooses an item of the window's system menu as a user does with the keyboard: Alt+Space,
// then up from the first item (wrapping to the last), then Enter.
void ChooseFromSystemMenu(KeyhammerProcess& app, int itemsFromTheEnd) {
  SetForegroundWindow(app.window());
  // A failed assertion in this helper returns from the helper only; the calling test goes on to
  // its own checks.
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == app.window(); }, 2000));
  PressKey(VK_MENU, false);
  TapKey(VK_SPACE);
  PressKey(VK_MENU, true);
  // #32768 is the window class of Windows menus, so a visible window of it means that a menu is
  // open.
  const auto menuOpen = [] {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  };
  ASSERT_TRUE(WaitFor(menuOpen, 2000)) << "the system menu did not open";
  // One Up from the first item wraps to the last, so LockWindow takes one press and ScanCodes
  // four.
  for (int i = 0; i < itemsFromTheEnd; ++i) TapKey(VK_UP);
  TapKey(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !menuOpen(); }, 2000)) << "the menu stayed open";
}

// The option items, the last four of the system menu, counted from its end.
constexpr int kScanCodesItem = 4, kHoldItem = 3, kTopMostItem = 2, kLockWindowItem = 1;

TEST_F(KeyhammerWine, EachSystemMenuOptionTogglesAndIsWrittenAtOnce) {
  const std::pair<int, const char*> items[] = {{kScanCodesItem, "ScanCodes"},
                                               {kHoldItem, "Hold"},
                                               {kTopMostItem, "TopMost"},
                                               {kLockWindowItem, "LockWindow"}};
  auto app = start();
  ASSERT_TRUE(app->window());
  for (const auto& [item, key] : items) {
    ChooseFromSystemMenu(*app, item);
    // Indexing the returned map gives an empty string for a key not written yet, so the poll goes
    // on until the program has saved it.
    EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")[key] == "1"; }, 2000)) << key;
    ChooseFromSystemMenu(*app, item);
    EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")[key] == "0"; }, 2000)) << key;
  }
  EXPECT_FALSE(app->errorBox());
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, DuringARunOnlyStayingOnTopCanChange) {
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  for (int item : {kScanCodesItem, kHoldItem, kLockWindowItem}) {
    ChooseFromSystemMenu(*app, item);
    TapKey(VK_ESCAPE);  // a greyed item leaves the menu open
    TapKey(VK_ESCAPE);
  }
  ChooseFromSystemMenu(*app, kTopMostItem);
  EXPECT_TRUE(WaitFor([&] { return ReadConf(dir_ / "conf.ini")["TopMost"] == "1"; }, 2000));
  PressCheckKey(*app);
  const auto conf = ReadConf(dir_ / "conf.ini");
  // A refused option is not written at all, not even as 0, so a missing key shows that its item
  // did not act.
  for (const char* key : {"ScanCodes", "Hold", "LockWindow"}) EXPECT_EQ(conf.count(key), 0u) << key;
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, StayOnTopSetsTheTopMostStyleFromTheStartAndFromTheMenu) {
  const auto topMost = [](HWND window) {
    return (GetWindowLongW(window, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
  };
  {
    // The inner block ends this first program before the settings for the second are written;
    // otherwise its close could write into the same file.
    auto app = start();
    ASSERT_TRUE(app->window());
    EXPECT_FALSE(topMost(app->window()));
    EXPECT_TRUE(app->closeAndWait());
  }
  writeConf("[Options]\nTopMost=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  EXPECT_TRUE(topMost(app->window()));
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
    // The reader is ready before the program starts, so it can see the run from its first press.
    // Each pass gives it another file.
    DirectInputReader reader(dir_ / (scanCodes ? "dinput-on.txt" : "dinput-off.txt"));
    ASSERT_TRUE(reader.ready());
    auto app = start();
    ASSERT_TRUE(app->window());
    PressCheckKey(*app);
    Sleep(1000);  // pressed at 400, released at 800
    PressCheckKey(*app);
    Sleep(200);
    EXPECT_TRUE(app->closeAndWait());
    // 0x1C is Enter, 0x2A left Shift, 0x1D left Ctrl and 0x38 left Alt: one full press and
    // release, in the order the program sends them. Without scan codes the reader must see
    // nothing, though the same run took place.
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
  // 38 is the up arrow. It shares scan code 0x48 with the 8 of the number pad and only the
  // extended flag tells them apart, while left Shift must come without that flag.
  writeConf("[Main]\nPncCode=38\nPShift=1\n[Options]\nScanCodes=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  PressCheckKey(*app);
  Sleep(1000);
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
  const auto arrows = g_recorder->eventsOf({VK_UP});
  // The hook may report Shift by its left-hand code, so both codes are asked for.
  const auto shifts = g_recorder->eventsOf({VK_SHIFT, VK_LSHIFT});
  ASSERT_GE(arrows.size(), 2u);
  ASSERT_GE(shifts.size(), 2u);
  for (const auto& event : arrows) {
    EXPECT_EQ(event.scanCode, 0x48u);
    EXPECT_TRUE(event.extended);
  }
  for (const auto& event : shifts) {
    EXPECT_EQ(event.scanCode, 0x2Au);
    EXPECT_FALSE(event.extended);
  }
}

TEST_F(KeyhammerWine, HoldRunsOnlyWhileTheCheckKeyIsHeld) {
  writeConf("[Options]\nHold=1\n");
  auto app = start();
  ASSERT_TRUE(app->window());
  // Pressed directly and not through PressCheckKey, which would let the key go as soon as the run
  // starts and so end it.
  keybd_event(VK_SNAPSHOT, 0, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [連打中]"; }, 2000));
  Sleep(1000);  // Enter down at 400, up at 800
  keybd_event(VK_SNAPSHOT, 0, KEYEVENTF_KEYUP, 0);
  const double released = KeyRecorder::Now();
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 2000));
  const double stopMs = KeyRecorder::Now() - released;
  // Up to one scan interval of 80 ms until the release is noticed, plus 60 ms of slack.
  EXPECT_LE(stopMs, 80.0 + 60.0);
  std::printf("hold: run stopped %.1f ms after the check key was let go\n", stopMs);
  // The caption turns first, then the key comes up.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 200));
  const auto enter = g_recorder->eventsOf({VK_RETURN});
  ASSERT_GE(enter.size(), 2u);
  EXPECT_FALSE(enter.front().up);
  EXPECT_TRUE(enter.back().up);
  Sleep(1000);  // nothing more once let go
  // The second just waited is longer than a whole interval of 800 ms, so a run still going would
  // have added events.
  EXPECT_EQ(g_recorder->eventsOf({VK_RETURN}).size(), enter.size());
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, LockedRunWaitsWhileAnotherWindowIsInFrontAndStopsWhenItsWindowCloses) {
  writeConf("[Main]\nPnchT=1000\nPCtrl=1\n[Options]\nLockWindow=1\n");
  OtherWindow game(L"game"), chat(L"chat");
  auto app = start();
  ASSERT_TRUE(app->window());
  ASSERT_TRUE(game.bringToFront());
  PressCheckKey(*app);
  ASSERT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 2000)) << "the run does not punch";

  // Enter would stay down for 500 ms: the switch lets go of it well before.
  g_recorder->clear();
  const double switched = KeyRecorder::Now();
  ASSERT_TRUE(chat.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  // Waiting is a state within the run: the status panel changes, while the caption goes on showing
  // the run.
  EXPECT_EQ(app->caption(), L"Keyhammer [連打中]");
  EXPECT_FALSE(KeyDown(VK_RETURN));
  EXPECT_FALSE(KeyDown(VK_CONTROL));
  const auto released = g_recorder->eventsOf({VK_RETURN, VK_CONTROL, VK_LCONTROL});
  ASSERT_FALSE(released.empty());
  EXPECT_LE(released.back().ms - switched, 80.0 + 60.0);
  std::printf("locked run: keys released %.1f ms after another window came to the front\n",
              released.back().ms - switched);
  g_recorder->clear();
  // Longer than a whole interval of 1000 ms, so punching that went on during the wait would show
  // up.
  Sleep(1200);
  EXPECT_TRUE(g_recorder->eventsOf({VK_RETURN, VK_CONTROL, VK_LCONTROL}).empty())
      << Describe(g_recorder->events());

  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"連打中"));
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 1500)) << "no punch after the return";

  // Keyhammer's own window in front is another window too.
  SetForegroundWindow(app->window());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN); }, 200));
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"連打中"));

  // The run belongs to this window: a switch away from it only pauses the run, but its destruction
  // ends it.
  game.destroy();
  EXPECT_TRUE(WaitFor([&] { return app->caption() == L"Keyhammer [休止中]"; }, 1000));
  // The caption turns first, then the keys come up.
  EXPECT_TRUE(WaitFor([] { return !KeyDown(VK_RETURN) && !KeyDown(VK_CONTROL); }, 200));
  EXPECT_TRUE(app->closeAndWait());
}

TEST_F(KeyhammerWine, LockedRunStartedFromKeyhammersOwnWindowBelongsToTheNextWindowInFront) {
  writeConf("[Main]\nPnchT=200\n[Options]\nLockWindow=1\n");
  OtherWindow game(L"game"), chat(L"chat");
  auto app = start();
  ASSERT_TRUE(app->window());
  // A run started with Keyhammer's own window in front has no target yet and waits. The game, the
  // next window to come forward, becomes the target; the chat window after it does not, so the run
  // waits again.
  SetForegroundWindow(app->window());
  ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == app->window(); }, 2000));
  PressCheckKey(*app);
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  // Three whole intervals of 200 ms, in which an unpaused run would have pressed Enter.
  Sleep(600);
  EXPECT_TRUE(g_recorder->eventsOf({VK_RETURN}).empty()) << "pressed into Keyhammer itself";
  ASSERT_TRUE(game.bringToFront());
  EXPECT_TRUE(WaitFor([] { return KeyDown(VK_RETURN); }, 1000)) << "no punch into the game";
  ASSERT_TRUE(chat.bringToFront());
  EXPECT_TRUE(StatusBecomes(*app, L"待機中"));
  PressCheckKey(*app);
  EXPECT_TRUE(app->closeAndWait());
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already taken its own flags out of argc and argv, so the two paths are
  // expected right after the program's name.
  if (argc < 3) {
    fprintf(stderr, "usage: keyhammer_wine_tests KEYHAMMER_EXE WORK_DIR\n");
    return 2;
  }
  g_executable = argv[1];
  g_workRoot = argv[2];
  // Lives until wmain returns, so the hooks are set up before the first test and removed after the
  // last.
  KeyRecorder recorder;
  g_recorder = &recorder;
  return RUN_ALL_TESTS();
}
