#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "control/RemoteControl.h"
#include "engine/BindingRuns.h"
#include "engine/PunchEngine.h"
#include "engine/PunchView.h"
#include "platform/SystemServices.h"
#include "platform/Timer.h"
#include "platform/TrayIcon.h"
#include "settings/Bindings.h"
#include "settings/ConfIni.h"
#include "settings/MainSettings.h"
#include "settings/Options.h"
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

// The main window's logic: creation, closing, view and edit modes, applying settings and key
// capture. It gives the punch engine its view of the window.
class TfrmMain : public PunchView {
 public:
  TfrmMain(const MainWindowControls& controls, const SystemServices& system,
           const RunSharing& sharing);

  void FormCreate();
  // Always allows the close. Releases what a run holds before anything else, so a refused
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
  // The details dialog: the number options (the press time, the count of presses), set while
  // no run is on, a field each in the options' order.
  bool DetailsEnabled() const;
  std::vector<DetailsField> Details() const;
  // OK, with the fields' texts in that order: each is taken as an interval box is taken on
  // apply, and written at once. An empty field fails the conversion and stops there: the
  // dialog stays for the user to correct it. A run started while the dialog was open keeps
  // its own copy: the values act from the next.
  void mnuDetailsOk(const std::vector<std::string>& texts);

  // A request from another process: a run switched as the check key switches it (nothing in
  // edit mode, where the check key is ignored too), or only asked after. Answers the state.
  RunState RemoteCommand(RemoteVerb verb);
  // The same for the run of the binding of that name, or of the window where it names none; a
  // name no binding that may run has gives the names there are.
  RemoteResult RemoteCommand(const RemoteAsk& ask);

  // The notification icon: a left click brings the window to the front; a right click shows
  // this menu, whose lines are chosen by their place in it. A choice that the menu does not
  // offer now changes nothing.
  void trayActivate();
  std::vector<TrayMenuItem> TrayMenu() const;
  void mnuTrayChoose(int command);

  // The per-program settings dialog, while no run is on: the profiles, and what a profile
  // starts with.
  bool ProfilesEnabled() const;
  const std::vector<Profile>& Profiles() const { return profiles_; }
  ProfileDefaults ProfileDefaultsNow() const;
  // OK: every profile written at once; a refused write raises its error and the profiles in
  // use stay as they were (the dialog stays for the user).
  void mnuProfilesOk(const std::vector<Profile>& profiles);

  // The bindings dialog: the bindings, and what a binding shows for what it does not name.
  const std::vector<Binding>& Bindings() const { return bindingList_; }
  BindingDefaults BindingDefaultsNow() const;
  // OK: every binding written at once, and in use from now, or, while a binding's run is on,
  // once no binding runs (a run keeps its settings to its end); a refused write raises its
  // error and the bindings in use stay as they were (the dialog stays for the user).
  void mnuBindingsOk(const std::vector<Binding>& bindings);

  const PunchEngine& engine() const { return engine_; }
  // The bindings' runs beside the window's pair; none while the option is off.
  const BindingRuns& bindings() const { return bindings_; }
  // The language every text of the program is in now: its menus, dialogs and error boxes too.
  Language language() const { return LanguageOf(options_); }

  void setCaption(const std::string& text) override;
  void setStatusText(const std::string& text) override;
  void setIndicatorLit(bool lit) override;
  ModifierSet modifiers() const override;
  // The options as they act (the system may settle some).
  Options options() const override;
  void setPunchTimerEnabled(bool enabled) override;
  bool punchTimerEnabled() const override;
  std::uint32_t punchTimerInterval() const override;
  void setPunchTimerInterval(std::uint32_t interval) override;
  const std::vector<Profile>& profiles() const override;
  void setScanTimerEnabled(bool enabled) override;
  void startStepTimer(std::uint32_t interval) override;
  void stopStepTimer() override;
  void runStateChanged() override;

 private:
  // What the dialogs show for a run field that a profile or binding does not name.
  RunFieldDefaults RunFieldDefaultsNow() const;
  ConfIni& Settings();
  void ReleaseSettings();
  void WritePositionAndReleaseSettings();
  void SetInputsEnabled(bool enabled);
  void Apply();
  // What a switch changes at once in the window, beside its value.
  void ShowOptionChanged(Option option);
  // The key lists again, for the mouse buttons shown or not, or named in another language.
  void RefillKeyLists();
  // One applied key's value from the inputs, put to use.
  void TakeInput(MainKey key, MainSettings& settings);
  void CaptureKey(KeyComboBox& box, std::uint16_t key);
  // The key boxes show the keys in use by name.
  void ShowKeyNames();
  // The key boxes' lists: the keys, and the mouse buttons where they are on.
  void FillKeyLists();
  // Every text of the window in its language, and the controls placed for them.
  void ShowTexts();
  // The system's key events tell of a key or mouse button (by its virtual-key code).
  void KeyMoved(std::uint16_t key, bool down);
  // View mode watches the check key: by the scan timer, or by the system's key events.
  void WatchCheckKey();
  // What the system's key events must tell of for the check key now.
  KeyEventSource::Heard HeardForCheckKey() const;
  SystemFacts Facts() const;
  // The icon shown as the state stands, or taken away with the option off.
  void ShowTray();
  // Whether a run is on: the window's or a binding's.
  bool AnyRunOn() const;
  // The bindings' runs anew from the bindings read, beside the window's pair as it stands;
  // none with the option off.
  void UseBindings();
  // The status panel: the window's run's state, and how many bindings run beside it.
  void ShowStatus();
  // A binding's run started or stopped.
  void BindingRunsChanged();
  // The bindings' runs anew, watched as the window watches its check key now.
  void ApplyBindings();

  MainWindowControls c_;
  SystemServices system_;
  const WindowTimers& t_ = system_.timers;
  // The program's options; a run takes its own copy when it starts.
  Options options_;
  // The per-program profiles, as read at creation and written by their dialog.
  std::vector<Profile> profiles_;
  // The bindings, as read at creation.
  std::vector<Binding> bindingList_;
  PunchEngine engine_;
  BindingRuns bindings_;
  // Bindings changed while a run of one was on are put to use once none is, on the timers'
  // next turn: never from inside a run that is stopping.
  QueuedTimer tmrApplyBindings_;
  bool bindingsChanged_ = false;
  // The window's run's status, as the engine last set it.
  std::string statusText_;
  // Open from creation to the close query; reopened if something writes after that (a
  // log-off that another program refused leaves the window open).
  std::optional<ConfIni> ConfIni_;
  TrayPresenter tray_{c_.tray};
};
