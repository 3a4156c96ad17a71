#pragma once

#include <functional>
#include <string>

#include "fakes/FakeControls.h"
#include "fakes/FakeKeyboard.h"
#include "fakes/FakeSystemWindows.h"
#include "fakes/FakeTimerResolution.h"
#include "fakes/FixedRandomSource.h"
#include "fakes/MemoryProfileFile.h"
#include "fakes/SimulatedClock.h"
#include "ui/ErrorBox.h"
#include "ui/Unit1.h"

// The main window over fake controls, a fake keyboard and a simulated clock. Handlers run the
// way the message loop runs them: an error ends the handler and shows as an error box.
struct WindowHarness {
  static constexpr const char* kConfIni = ".\\conf.ini";

  SimulatedClock clock;
  FakeKeyboard keyboard{clock};
  MemoryProfileFile profile;
  FakeTimerResolution timerResolution;
  FakeScanCodes scanCodes;
  FakeFrontWindow frontWindow;
  FakeKeyEvents keyEvents;
  FakeForm form;
  FakeCaptioned Label1, Label2, Label3, Label4, lblKeyCode, lblBtn, pnlAct;
  FakeIndicator shpOnOff;
  FakeComboBox cmbCheckKey, cmbPuncher;
  FakeTextInput txtCheckKeyTime, txtPunchTime;
  FakeCheckBox chkShift, chkCTRL, chkAlt;
  FakeTrayIcon tray;
  FakeTimer tmrKeyScan{clock}, tmrPuncher{clock}, tmrStep{clock}, tmrWatch{clock};
  FixedRandomSource random;
  // The window's run presses through a hand of the keys shared with the bindings' runs.
  FakeDeadlineTimer deadline{clock};
  SharedRunParts shared{keyboard, timerResolution, deadline};
  SystemServices services{shared.windowKeys,
                          keyboard,
                          profile,
                          shared.windowResolution,
                          frontWindow,
                          frontWindow,
                          keyEvents,
                          {tmrKeyScan, tmrPuncher, tmrStep, tmrWatch},
                          random,
                          &scanCodes};
  TfrmMain window{
      {form, Label1, Label2, Label3, Label4, lblKeyCode, lblBtn, pnlAct, shpOnOff, cmbCheckKey,
       cmbPuncher, txtCheckKeyTime, txtPunchTime, chkShift, chkCTRL, chkAlt, tray},
      services,
      shared.sharing()};

  void setConf(const std::string& text) { profile.files[kConfIni] = text; }
  std::string conf() const {
    const auto found = profile.files.find(kConfIni);
    return found == profile.files.end() ? std::string() : found->second;
  }

  WindowHarness() {
    clock.language = [this] { return window.language(); };
  }

  // Runs a handler as the message loop does, its error box in the window's language.
  void run(const std::function<void()>& handler) {
    RunHandler(
        handler, [&](const std::string& text) { clock.errorBoxes.push_back(text); },
        window.language());
  }
  void handle(void (TfrmMain::*handler)()) {
    run([&] { (window.*handler)(); });
  }
  void create() { handle(&TfrmMain::FormCreate); }
  void click() { handle(&TfrmMain::lblBtnClick); }
  void closeQuery() { handle(&TfrmMain::FormCloseQuery); }

  // Holds the check key down for the given time, starting now.
  void pressCheckKey(std::uint64_t holdFor) {
    keyboard.userHeld.insert(window.engine().CheckKeyCode);
    clock.advanceBy(holdFor);
    keyboard.userHeld.erase(window.engine().CheckKeyCode);
  }

  bool inputsEnabled(bool enabled) const {
    return cmbCheckKey.enabled() == enabled && cmbPuncher.enabled() == enabled &&
           txtCheckKeyTime.enabled() == enabled && txtPunchTime.enabled() == enabled &&
           chkShift.enabled() == enabled && chkCTRL.enabled() == enabled &&
           chkAlt.enabled() == enabled;
  }
};
