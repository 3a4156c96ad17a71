// What every end-to-end test of the Windows program shares: the program under test, the key
// recorder and the fixture that gives each test a folder of its own.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "KeyRecorder.h"
#include "KeyhammerProcess.h"
#include "ui/MainWindowLayout.h"

namespace fs = std::filesystem;

extern std::wstring g_executable;
extern fs::path g_workRoot;
extern KeyRecorder* g_recorder;

inline constexpr DWORD kDoubleClickGapMs = 700;

// The settings file's keys and values, whatever their section.
std::map<std::string, std::string> ReadConf(const fs::path& file);
// Recorded key events, one a line, for a failure's message.
std::string Describe(const std::vector<KeyRecorder::Event>& events);

// The seven inputs, enabled and disabled together.
inline constexpr int kInputs[] = {layout::cmbCheckKey.id,     layout::cmbPuncher.id,
                                  layout::txtCheckKeyTime.id, layout::txtPunchTime.id,
                                  layout::chkShift.id,        layout::chkCTRL.id,
                                  layout::chkAlt.id};

class KeyhammerWine : public ::testing::Test {
 protected:
  void SetUp() override;
  // The program's guard ends with it: no test leaves one behind.
  void TearDown() override;

  void writeConf(const std::string& text);
  std::unique_ptr<KeyhammerProcess> start();

  // The check key as a user presses it: held until the caption shows the switch (the user
  // hears the beep), so a busy machine that delays a scan tick cannot lose the press.
  static void PressCheckKey(KeyhammerProcess& app, BYTE vk = VK_SNAPSHOT);
  static bool KeyDown(int vk) { return (GetAsyncKeyState(vk) & 0x8000) != 0; }
  // Whether the status panel comes to show this text within two seconds.
  static bool StatusBecomes(const KeyhammerProcess& app, const std::wstring& status);
  // Enters edit mode; a later click waits out the double-click time first.
  static void ClickButton(KeyhammerProcess& app);

  fs::path dir_;
};

// Chooses an item of the window's system menu as a user does with the keyboard: Alt+Space,
// then up from the first item (wrapping to the last), then Enter.
void ChooseFromSystemMenu(KeyhammerProcess& app, int itemsFromTheEnd);
// The option items, at the end of the system menu, counted from its end: the details and the
// per-program settings items last.
inline constexpr int kScanCodesItem = 14, kHoldItem = 13, kTopMostItem = 12, kLockWindowItem = 11,
                     kMouseButtonsItem = 10, kInstantCheckItem = 9, kProfilesOptionItem = 8,
                     kEnglishItem = 7, kTrayItem = 6, kQuietItem = 5, kBindingsItem = 4,
                     kDetailsItem = 3, kProfilesItem = 2, kBindingsDialogItem = 1;
