/*
 * Joins the main window to fake controls and to the session over the fake system, so a test can
 * drive the window's handlers and check the results. Handlers go through handle and run, which
 * turn an error into an entry in clock.errorBoxes, in the window's language.
 */
#pragma once

#include <functional>
#include <string>

#include "fakes/FakeControls.h"
#include "fakes/SystemFakes.h"
#include "ui/Unit1.h"

// The main window over fake controls and the runs over the system's fakes.
struct WindowHarness : SystemFakes {
  FakeForm form;
  FakeCaptioned Label1, Label2, Label3, Label4, lblKeyCode, lblBtn, pnlAct;
  FakeIndicator shpOnOff;
  FakeComboBox cmbCheckKey, cmbPuncher;
  FakeTextInput txtCheckKeyTime, txtPunchTime;
  FakeCheckBox chkShift, chkCTRL, chkAlt;
  FakeTrayIcon tray;
  MainWindowControls controls() {
    return {form,         Label1,   Label2,   Label3,      Label4,     lblKeyCode,
            lblBtn,       pnlAct,   shpOnOff, cmbCheckKey, cmbPuncher, txtCheckKeyTime,
            txtPunchTime, chkShift, chkCTRL,  chkAlt,      tray};
  }
  // Declared after the fakes, because members are built in order and controls() hands them over
  // here.
  TfrmMain window{controls(), session};

  WindowHarness() {
    // Errors from timer handlers follow the window's current language too, asked for each time.
    clock.language = [this] { return window.language(); };
  }

  // Runs a handler as the message loop does, its error box in the window's language.
  void run(const std::function<void()>& handler) { SystemFakes::run(handler, window.language()); }
  void handle(void (TfrmMain::*handler)()) {
    run([&] { (window.*handler)(); });
  }
  void create() { handle(&TfrmMain::FormCreate); }
  void click() { handle(&TfrmMain::lblBtnClick); }
  void closeQuery() { handle(&TfrmMain::FormCloseQuery); }

  // True only if all seven inputs agree; with a mix, both inputsEnabled(true) and
  // inputsEnabled(false) are false.
  bool inputsEnabled(bool enabled) const {
    return cmbCheckKey.enabled() == enabled && cmbPuncher.enabled() == enabled &&
           txtCheckKeyTime.enabled() == enabled && txtPunchTime.enabled() == enabled &&
           chkShift.enabled() == enabled && chkCTRL.enabled() == enabled &&
           chkAlt.enabled() == enabled;
  }
};
