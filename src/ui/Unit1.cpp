/*
 * Links the main window's controls to the session: user events become calls on the session or its
 * runs, and the session's view calls, stateChanged and setIndicatorLit, bring the window up to
 * date. The inputs double as an edit buffer between two clicks of lblBtn: the first unlocks them,
 * the second has Apply read them back into the settings one key at a time. FormCreate has to run
 * before the window is used, since it loads the settings that the controls are filled from. Texts
 * and menus are built from the session's present settings and state, so the same helpers serve
 * start-up and later changes.
 */
#include "ui/Unit1.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "keys/KeyNames.h"
#include "keys/MouseButtons.h"
#include "settings/FieldRules.h"
#include "settings/IntegerText.h"
#include "settings/MainSettings.h"
#include "ui/MainWindowLayout.h"
#include "ui/SessionTexts.h"

namespace {

std::string HexCode(std::uint16_t code) {
  // Four digits and the terminator: code 0x41 gives "0041", and 16 bits never need more.
  char text[5];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

TfrmMain::TfrmMain(const MainWindowControls& controls, Session& session)
    : c_(controls), session_(session), runs_(session.runs()) {
  // Registered in the body, once every member, tray_ included, is built; the destructor undoes it.
  session_.show(*this);
}

TfrmMain::~TfrmMain() {
  session_.stopShowing();
}

void TfrmMain::FormCreate() {
  // Everything below reads the settings, so the load comes first.
  session_.load();
  const MainSettings& main = settings().main();
  // A window off every screen would be out of the user's reach.
  const ScreenPosition place =
      KeepReachable({main.left, main.top}, c_.form.frame(), c_.form.workAreas());
  c_.form.setTop(place.top);
  c_.form.setLeft(place.left);
  // Only a modifier that is on touches its box; one that is off leaves the box as it was created.
  if (main.shift) c_.chkShift.setChecked(true);
  if (main.ctrl) c_.chkCTRL.setChecked(true);
  if (main.alt) c_.chkAlt.setChecked(true);
  SetInputsEnabled(false);
  ShowTexts();
  FillKeyLists();
  ShowKeyNames();
  // The cast shows a negative interval as its unsigned value: -1 would read 4294967295.
  c_.txtCheckKeyTime.setText(std::to_string(static_cast<std::uint32_t>(main.scanInterval)));
  c_.txtPunchTime.setText(std::to_string(ShownPunchInterval(main.punchInterval)));
  if (settings().options().topMost) c_.form.setStayOnTop(true);
  ShowTray();
  // The check key is watched from the start.
  session_.setEditing(false);
}

const std::vector<Binding>& TfrmMain::BindingsInUse() const {
  // The function returns a reference, so the empty list is static and outlives the call.
  static const std::vector<Binding> none;
  return settings().options().bindings ? settings().bindings() : none;
}

void TfrmMain::ShowRun() {
  const SessionState& state = session_.state();
  c_.form.setCaption(RunCaption(state.window.state, language()));
  c_.pnlAct.setCaption(StatusLine(state, language()));
}

void TfrmMain::FormCloseQuery() {
  runs_.endAtExit();
  WritePositionAndReleaseSettings();
}

void TfrmMain::FormSessionEnd() {
  WritePositionAndReleaseSettings();
}

void TfrmMain::FormSuspend() {
  runs_.letGoForAPause();
}

void TfrmMain::WritePositionAndReleaseSettings() {
  session_.writePositionAndRelease(c_.form.top(), c_.form.left());
}

void TfrmMain::lblBtnClick() {
  // While any run is on, a click does nothing in either mode, so the settings are neither opened
  // nor applied under a run.
  if (runs_.anyRunOn()) return;
  if (!session_.state().editing) {
    session_.setEditing(true);
    SetInputsEnabled(true);
    c_.lblBtn.setCaption(Say(Text::ApplyButton, language()));
    return;
  }
  Apply();
}

void TfrmMain::Apply() {
  std::vector<MainKey> keys = MainKeysWrittenAt(WrittenAt::Apply);
  // Anything but digits in an interval's box leaves the interval as it was, in use and stored.
  std::erase_if(keys, [this](MainKey key) {
    return (key == MainKey::ScanT && !IsDigitsOnly(c_.txtCheckKeyTime.text())) ||
           (key == MainKey::PnchT && !IsDigitsOnly(c_.txtPunchTime.text()));
  });
  // Kept once, before any key changes: TakeInput runs key by key, and each new pair has to be
  // compared with the one from before the whole apply, not with one half changed by earlier keys.
  pairBeforeApply_ = WindowPair(settings().main(), settings().options());
  // What was taken is in use, as it is stored, refused write or not.
  session_.writeMain(keys,
                     [this](MainKey key, MainSettings& settings) { TakeInput(key, settings); });
  session_.setEditing(false);
  SetInputsEnabled(false);
  c_.lblBtn.setCaption(Say(Text::SettingsButton, language()));
}

void TfrmMain::TakeInput(MainKey key, MainSettings& held) {
  // The change is made on a copy, so when the check below throws, held keeps its old value.
  MainSettings taken = held;
  switch (key) {
    case MainKey::ChkCode:
      taken.checkKey = KeyNameToCode(c_.cmbCheckKey.text(), settings().options().mouseButtons);
      break;
    case MainKey::PncCode:
      taken.punchKey = KeyNameToCode(c_.cmbPuncher.text(), settings().options().mouseButtons);
      break;
    case MainKey::ScanT:
      taken.scanInterval = StrToInt(c_.txtCheckKeyTime.text());
      break;
    case MainKey::PnchT:
      taken.punchInterval = StrToInt(c_.txtPunchTime.text());
      break;
    case MainKey::PShift:
      taken.shift = c_.chkShift.checked();
      break;
    case MainKey::PCtrl:
      taken.ctrl = c_.chkCTRL.checked();
      break;
    case MainKey::PAlt:
      taken.alt = c_.chkAlt.checked();
      break;
    // No input stands for these; the position is written by WritePositionAndReleaseSettings.
    case MainKey::Top:
    case MainKey::Left:
    case MainKey::End:
      break;
  }
  // With the bindings option off, BindingsInUse is empty and there is no binding for the new pair
  // to meet.
  RefuseWindowChange(pairBeforeApply_, WindowPair(taken, settings().options()), BindingsInUse());
  held = taken;
}

void TfrmMain::cmbCheckKeyKeyUp(std::uint16_t key) {
  CaptureKey(c_.cmbCheckKey, key);
}

void TfrmMain::cmbPuncherKeyUp(std::uint16_t key) {
  CaptureKey(c_.cmbPuncher, key);
}

void TfrmMain::CaptureKey(KeyComboBox& box, std::uint16_t key) {
  c_.lblKeyCode.setCaption(HexCode(key));
  // Only the box changes here; the name becomes a code again in TakeInput, when the user applies.
  box.setText(KeyCodeToName(key));
}

void TfrmMain::lblBtnMouseEnter() {
  c_.form.setCursor(PointerShape::HandPoint);
}

void TfrmMain::lblBtnMouseLeave() {
  c_.form.setCursor(PointerShape::Default);
}

std::vector<OptionMenuItem> TfrmMain::OptionMenu() const {
  return OptionMenuItems(settings().options(), runs_.anyRunOn(), runs_.facts());
}

std::vector<WindowMenuItem> TfrmMain::WindowMenu() const {
  return WindowMenuItems(OptionMenu(), DetailsEnabled(), language());
}

void TfrmMain::mnuOptionClick(Option option) {
  if (!IsSwitch(option) || !CanChange(option, runs_.anyRunOn(), runs_.facts())) return;
  const bool on = !SwitchOf(settings().options(), option);
  try {
    session_.setSwitch(option, on);
  } catch (...) {
    // The choice holds even when its write fails, so the window follows the settings before the
    // error goes on to the caller.
    ShowOptionChanged(option);
    throw;
  }
  ShowOptionChanged(option);
}

void TfrmMain::ShowOptionChanged(Option option) {
  switch (option) {
    case Option::TopMost:
      c_.form.setStayOnTop(settings().options().topMost);
      break;
    case Option::MouseButtons:
      RefillKeyLists();
      break;
    case Option::English:
      ShowTexts();
      // The mouse buttons' names are in the lists in the window's language.
      if (settings().options().mouseButtons) RefillKeyLists();
      break;
    case Option::Tray:
      ShowTray();
      break;
    // What shapes a run is the runs' own, taken by the next run.
    case Option::ScanCodes:
    case Option::Hold:
    case Option::LockWindow:
    case Option::InstantCheck:
    case Option::Profiles:
    case Option::Quiet:
    case Option::Bindings:
    case Option::PressTime:
    case Option::Count:
    case Option::Jitter:
    case Option::End:
      break;
  }
}

void TfrmMain::RefillKeyLists() {
  FillKeyLists();
  // A key box being edited keeps what the user typed.
  if (!session_.state().editing) ShowKeyNames();
}

bool TfrmMain::DetailsEnabled() const {
  return !runs_.anyRunOn();
}

std::vector<DetailsField> TfrmMain::Details() const {
  std::vector<DetailsField> fields;
  for (Option option : NumberOptions()) {
    const OptionRow& row = RowOf(option);
    fields.push_back({Say(row.text, language()), Say(row.note, language()),
                      std::to_string(NumberOf(settings().options(), option))});
  }
  return fields;
}

void TfrmMain::mnuDetailsOk(const std::vector<std::string>& texts) {
  // The order is the one Details lists its fields in, which is what pairs each text with its
  // option. The shorter of the two lists bounds both loops, so surplus texts or options are left
  // alone.
  const std::vector<Option> numbers = NumberOptions();
  const std::size_t fields = std::min(numbers.size(), texts.size());
  // A value out of its range is refused before anything is stored, so the dialog stays as
  // typed; an empty field is taken in turn, as an interval box is.
  for (std::size_t i = 0; i < fields; ++i) {
    // Called only for the exception it raises on a value out of range; the result is dropped.
    // Empty or unreadable texts are left to the second loop.
    if (!texts[i].empty() && ParseInteger(texts[i])) OptionField(numbers[i], texts[i]);
  }
  for (std::size_t i = 0; i < fields; ++i) {
    const auto value = OptionField(numbers[i], texts[i]);
    // No value means the stored number stays. The numbers are stored one by one, so when a later
    // field throws, those before it are already stored.
    if (!value) continue;
    session_.setNumber(numbers[i], *value);
  }
}

void TfrmMain::trayActivate() {
  c_.form.bringToFront();
}

std::vector<TrayMenuItem> TfrmMain::TrayMenu() const {
  return TrayMenuItems(runs_.windowState(), session_.state().editing, OptionMenu(), language());
}

void TfrmMain::mnuTrayChoose(int command) {
  // Built anew rather than remembered, so a choice is judged by what holds now: a toggle chosen
  // from a menu opened before editing began finds its entry disabled and does nothing. The list
  // has to outlive item, which points into it.
  const std::vector<TrayMenuItem> items = TrayMenu();
  const TrayMenuItem* item = ItemOfCommand(items, command);
  if (!item || !item->entry.enabled) return;
  switch (item->command) {
    case TrayCommand::Toggle:
      runs_.command(RunCommand::Toggle);
      break;
    case TrayCommand::Option:
      mnuOptionClick(item->option);
      break;
    case TrayCommand::ShowWindow:
      c_.form.bringToFront();
      break;
    case TrayCommand::Exit:
      c_.form.close();
      break;
    case TrayCommand::Separator:
      break;
  }
}

void TfrmMain::ShowTray() {
  if (!settings().options().tray) {
    // Hiding also makes the presenter forget the last look, so switching the option on again draws
    // the icon even where nothing else changed.
    tray_.hide();
    return;
  }
  const SessionState& state = session_.state();
  tray_.show({TrayState(state), TrayTipText(state, language()), c_.shpOnOff.litColour()});
}

std::string TfrmMain::InputNotice() const {
  return KeysReachNotice(session_.state().keysReach, language());
}

bool TfrmMain::ProfilesEnabled() const {
  return !runs_.anyRunOn();
}

ProfileDefaults TfrmMain::ProfileDefaultsNow() const {
  return {WindowPair(settings().main(), settings().options()), BindingsInUse(), language()};
}

void TfrmMain::mnuProfilesOk(const std::vector<Profile>& profiles) {
  session_.writeProfiles(profiles);
}

BindingDefaults TfrmMain::BindingDefaultsNow() const {
  return {WindowPair(settings().main(), settings().options()), language()};
}

void TfrmMain::mnuBindingsOk(const std::vector<Binding>& bindings) {
  session_.writeBindings(bindings);
}

void TfrmMain::ShowKeyNames() {
  // The names come from the settings in use, so text typed but not applied is overwritten;
  // RefillKeyLists therefore skips this call during editing.
  const MainSettings& main = settings().main();
  const bool buttons = settings().options().mouseButtons;
  c_.cmbCheckKey.setText(
      KeyCodeToName(static_cast<std::uint16_t>(main.checkKey), buttons, language()));
  c_.cmbPuncher.setText(
      KeyCodeToName(static_cast<std::uint16_t>(main.punchKey), buttons, language()));
}

void TfrmMain::FillKeyLists() {
  for (KeyComboBox* box : {&c_.cmbCheckKey, &c_.cmbPuncher}) {
    box->clearItems();
    FillKeyList(*box, settings().options().mouseButtons, language());
  }
}

void TfrmMain::ShowTexts() {
  const Language language = this->language();
  c_.form.layOutFor(language);
  const std::pair<Captioned*, const layout::Control*> labels[] = {{&c_.Label1, &layout::Label1},
                                                                  {&c_.Label2, &layout::Label2},
                                                                  {&c_.Label3, &layout::Label3},
                                                                  {&c_.Label4, &layout::Label4}};
  for (const auto& [label, control] : labels) label->setCaption(Say(control->caption, language));
  // Asks for the mode so that a change of language during editing keeps the apply text on the
  // button.
  c_.lblBtn.setCaption(
      Say(session_.state().editing ? Text::ApplyButton : Text::SettingsButton, language));
  ShowRun();
  ShowTray();
}

void TfrmMain::SetInputsEnabled(bool enabled) {
  // These are the seven inputs TakeInput reads; one added there belongs here too, or it would stay
  // open outside editing.
  const std::array<InputControl*, 7> inputs{&c_.cmbCheckKey,  &c_.cmbPuncher, &c_.txtCheckKeyTime,
                                            &c_.txtPunchTime, &c_.chkShift,   &c_.chkCTRL,
                                            &c_.chkAlt};
  for (InputControl* input : inputs) input->setEnabled(enabled);
}

void TfrmMain::stateChanged() {
  ShowRun();
  // Cheap to call on every change: the presenter ignores a look equal to the one already shown.
  ShowTray();
}

void TfrmMain::setIndicatorLit(bool lit) {
  // The icon is left alone, as its look holds the lit colour but not whether the indicator is lit.
  c_.shpOnOff.setLit(lit);
}
