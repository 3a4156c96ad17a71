#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Runs.h"
#include "ports/FrontWindow.h"
#include "ports/ProfileFile.h"
#include "ports/Timer.h"
#include "ports/TrayIcon.h"
#include "ports/WindowIdentities.h"
#include "session/Session.h"
#include "settings/MainSettings.h"
#include "settings/Options.h"
#include "settings/SettingsStore.h"
#include "ui/BindingEditor.h"
#include "ui/Controls.h"
#include "ui/OptionMenu.h"
#include "ui/ProfileEditor.h"
#include "ui/TrayMenu.h"
#include "ui/TrayPresenter.h"

// The controls of the main window, owned by the toolkit layer.
struct MainWindowControls {
  Form& form;
  Captioned& Label1;
  Captioned& Label2;
  Captioned& Label3;
  Captioned& Label4;
  Captioned& lblKeyCode;
  Captioned& lblBtn;
  Captioned& pnlAct;
  Indicator& shpOnOff;
  KeyComboBox& cmbCheckKey;
  KeyComboBox& cmbPuncher;
  TextInput& txtCheckKeyTime;
  TextInput& txtPunchTime;
  CheckBox& chkShift;
  CheckBox& chkCTRL;
  CheckBox& chkAlt;
  // The icon in the notification area, shown while the option is on.
  TrayIcon& tray;
};

// A number option as the details dialog shows it: its label, its note, and the text of its
// field.
struct DetailsField {
  std::string label;
  std::string note;
  std::string text;
  bool operator==(const DetailsField&) const = default;
};

// The main window's logic: creation, closing, view and edit modes, applying settings, key
// capture, the menus and the dialogs' data. It shows what the runs tell it and hands the
// session what the user changes; it runs nothing itself.
class TfrmMain : public SessionView {
 public:
  TfrmMain(const MainWindowControls& controls, Session& session);
  ~TfrmMain() override;
  TfrmMain(const TfrmMain&) = delete;
  TfrmMain& operator=(const TfrmMain&) = delete;

  void FormCreate();
  // Always allows the close. Releases what the runs hold before anything else, so a refused
  // position write cannot leave a key down.
  void FormCloseQuery();
  // The session is ending and nothing may wait (the display connection is gone, or the system
  // asks while a handler runs): the position is written from what the window last knows.
  // What a run holds is released elsewhere (on a connection of its own, or by the close that
  // follows).
  void FormSessionEnd();
  // The program is about to be stopped for a while: nothing stays held meanwhile.
  void FormSuspend();
  void lblBtnClick();
  void cmbCheckKeyKeyUp(std::uint16_t key);
  void cmbPuncherKeyUp(std::uint16_t key);
  void lblBtnMouseEnter();
  void lblBtnMouseLeave();
  // The options as the window's menu shows them now.
  std::vector<OptionMenuItem> OptionMenu() const;
  // The window's own menu: the options and the dialogs.
  std::vector<WindowMenuItem> WindowMenu() const;
  // A menu choice: the option flips and holds at once; then it is written, and a refused
  // write shows as any error while the choice still holds. A choice the menu does not offer
  // now (one that arrives from a menu opened before a run began) changes nothing.
  void mnuOptionClick(Option option);
  // The details dialog: the number options, set while no run is on, a field each in the
  // options' order.
  bool DetailsEnabled() const;
  std::vector<DetailsField> Details() const;
  // OK, with the fields' texts in that order: each is taken as an interval box is taken on
  // apply, and written at once. An empty field fails the conversion and stops there: the
  // dialog stays for the user to correct it.
  void mnuDetailsOk(const std::vector<std::string>& texts);

  // The notification icon: a left click brings the window to the front; a right click shows
  // this menu, whose lines are chosen by the command each carries. A choice that the menu does
  // not offer now changes nothing.
  void trayActivate();
  std::vector<TrayMenuItem> TrayMenu() const;
  void mnuTrayChoose(int command);

  // What the window and the icon's tip say of where the keys go, in the language of the
  // moment; empty where they reach every program.
  std::string InputNotice() const;

  // The per-program settings dialog, while no run is on: the profiles, and what a profile
  // starts with.
  bool ProfilesEnabled() const;
  const std::vector<Profile>& Profiles() const { return settings().profiles(); }
  ProfileDefaults ProfileDefaultsNow() const;
  // OK: every profile written at once; a refused write raises its error and the profiles in
  // use stay as they were (the dialog stays for the user).
  void mnuProfilesOk(const std::vector<Profile>& profiles);

  // The bindings dialog: the bindings, and what a binding shows for what it does not name:
  // [Main]'s and [Options]' values as stored, never what a run plays now.
  const std::vector<Binding>& Bindings() const { return settings().bindings(); }
  BindingDefaults BindingDefaultsNow() const;
  // OK: every binding written at once, and in use from now, or, while a run is on, once none
  // is (a run keeps its settings to its end); a refused write raises its error and the
  // bindings in use stay as they were (the dialog stays for the user).
  void mnuBindingsOk(const std::vector<Binding>& bindings);

  // The settings as the session holds them.
  const SettingsStore& settings() const { return session_.settings(); }
  // The language every text of the program is in now: its menus, dialogs and error boxes too.
  Language language() const { return LanguageOf(settings().options()); }

  void stateChanged() override;
  void setIndicatorLit(bool lit) override;

 private:
  void WritePositionAndReleaseSettings();
  void SetInputsEnabled(bool enabled);
  void Apply();
  // What a switch changes at once in the window, beside its value.
  void ShowOptionChanged(Option option);
  // The key lists again, for the mouse buttons shown or not, or named in another language.
  void RefillKeyLists();
  // One applied key's value from the inputs, put to use; a key that would make the window's
  // pair meet a binding that runs is refused.
  void TakeInput(MainKey key, MainSettings& held);
  void CaptureKey(KeyComboBox& box, std::uint16_t key);
  // The key boxes show the keys in use by name.
  void ShowKeyNames();
  // The key boxes' lists: the keys, and the mouse buttons where they are on.
  void FillKeyLists();
  // Every text of the window in its language, and the controls placed for them.
  void ShowTexts();
  // The icon shown as the state stands, or taken away with the option off.
  void ShowTray();
  // The caption and the status panel: the window's run's state, and how many bindings run
  // beside it.
  void ShowRun();
  // The bindings that may run beside the window's pair now (none with their option off).
  const std::vector<Binding>& BindingsInUse() const;

  MainWindowControls c_;
  Session& session_;
  Runs& runs_;
  // The window's pair as it was when an apply began: a binding that ran beside it keeps
  // running only where the new pair leaves it alone.
  RunPair pairBeforeApply_;
  TrayPresenter tray_{c_.tray};
};
