/*
 * Holds the state shared by the Windows tests, the fixture that runs the program in a folder of
 * its own for each test, and the entry point. wmain sets the executable, the work folder and the
 * recorder before any test runs, and the fixture relies on all three. A test writes its settings
 * first, then starts the program and drives it with real keys and clicks, waiting for a visible
 * effect rather than trusting that the input was seen.
 */
#include "WineDriver.h"

#include "WineScenarioDriver.h"

#include <fstream>
#include <sstream>

std::wstring g_executable;
fs::path g_workRoot;
KeyRecorder* g_recorder;

std::map<std::string, std::string> ReadConf(const fs::path& file) {
  std::map<std::string, std::string> values;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    // A line is split at its first equals sign: "Jitter=20" gives Jitter the value 20. Section
    // headings have none and are skipped, a repeated key keeps its last value, and a missing file
    // gives an empty map.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto equals = line.find('=');
    if (equals != std::string::npos) values[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return values;
}

std::string Describe(const std::vector<KeyRecorder::Event>& events) {
  std::ostringstream text;
  // Times are shown from the first event on, cut to whole milliseconds: events at 5000.0 and
  // 5050.4 print as 0ms and 50ms.
  const double start = events.empty() ? 0 : events.front().ms;
  for (const auto& event : events) {
    text << static_cast<int>(event.ms - start) << "ms " << event.vk << (event.up ? " up" : " down")
         << "\n";
  }
  return text.str();
}

void KeyhammerWine::SetUp() {
  // The folder is named after the test and emptied first, so settings left by an earlier run
  // cannot leak in.
  dir_ = g_workRoot / ::testing::UnitTest::GetInstance()->current_test_info()->name();
  fs::remove_all(dir_);
  fs::create_directories(dir_);
  g_recorder->clear();
}

void KeyhammerWine::TearDown() {
  EXPECT_TRUE(WaitFor([] { return KeyhammerProcessCount() == 0; }, 2000))
      << "a Keyhammer.exe outlived its test";
}

void KeyhammerWine::writeConf(const std::string& text) {
  std::ofstream(dir_ / "conf.ini") << text;
}

std::unique_ptr<KeyhammerProcess> KeyhammerWine::start() {
  // Under Wine on a display without a window manager, a window that opens under the pointer
  // can take no key events until the pointer moves; a user starts it from elsewhere anyway.
  SetCursorPos(900, 700);
  auto app = std::make_unique<KeyhammerProcess>(g_executable, dir_);
  // ASSERT cannot be used in a function that returns a value, so callers check window() themselves
  // before going on.
  EXPECT_NE(app->window(), nullptr)
      << "the window did not appear"
      << (app->startError()
              ? " (CreateProcessW failed with error " + std::to_string(app->startError()) + ")"
              : "");
  return app;
}

void KeyhammerWine::PressCheckKey(KeyhammerProcess& app, BYTE vk) {
  // Read before the key goes down; read later, it might already show the switch and the wait would
  // never see a change.
  const std::wstring before = app.caption();
  keybd_event(vk, 0, 0, 0);
  EXPECT_TRUE(WaitFor([&] { return app.caption() != before; }, 2000)) << "press not seen";
  keybd_event(vk, 0, KEYEVENTF_KEYUP, 0);
}

bool KeyhammerWine::StatusBecomes(const KeyhammerProcess& app, const std::wstring& status) {
  return WaitFor([&] { return app.text(layout::pnlAct.id) == status; }, 2000);
}

void KeyhammerWine::ClickButton(KeyhammerProcess& app) {
  app.click(layout::lblBtn.id);
  Sleep(kDoubleClickGapMs);
}

void ChooseFromSystemMenu(KeyhammerProcess& app, int itemsFromTheEnd) {
  const auto menuOpen = [] {
    const HWND menu = FindWindowW(L"#32768", nullptr);
    return menu && IsWindowVisible(menu);
  };
  // As a user would, Alt+Space again where a busy machine let the first go unseen.
  for (int attempt = 0; attempt < 3 && !menuOpen(); ++attempt) {
    SetForegroundWindow(app.window());
    ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == app.window(); }, 2000));
    Sleep(50);
    PressKey(VK_MENU, false);
    TapKey(VK_SPACE);
    PressKey(VK_MENU, true);
    WaitFor(menuOpen, 1000);
  }
  ASSERT_TRUE(menuOpen()) << "the system menu did not open";
  TapKeyTimes(VK_UP, itemsFromTheEnd);
  TapKey(VK_RETURN);
  ASSERT_TRUE(WaitFor([&] { return !menuOpen(); }, 2000)) << "the menu stayed open";
}

int wmain(int argc, wchar_t** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // InitGoogleTest has already taken its own flags out of argv, so what is left is the program
  // name and the two paths.
  if (argc < 3) {
    fprintf(stderr, "usage: keyhammer_wine_tests KEYHAMMER_EXE WORK_DIR\n");
    return 2;
  }
  g_executable = argv[1];
  g_workRoot = argv[2];
  KeyRecorder recorder;
  g_recorder = &recorder;
  WineScenarioDriver scenarios;
  return RunScenarios(scenarios);
}
