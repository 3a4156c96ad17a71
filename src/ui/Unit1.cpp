#include "ui/Unit1.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "keys/KeyNames.h"
#include "keys/MouseButtons.h"
#include "settings/IntegerText.h"
#include "settings/MainSettings.h"
#include "ui/MainWindowLayout.h"

namespace {

std::string HexCode(std::uint16_t code) {
  char text[5];
  std::snprintf(text, sizeof text, "%04X", static_cast<unsigned>(code));
  return text;
}

}  // namespace

TfrmMain::TfrmMain(const MainWindowControls& controls, const SystemServices& system,
                   const RunSharing& sharing)
    : c_(controls),
      system_(system),
      engine_(*this, system),
      bindings_({*this, system_, sharing.queue, sharing.keys, sharing.resolution,
                 [this] { BindingRunsChanged(); }}),
      tmrApplyBindings_(sharing.queue, TimerTurn::Watches) {
  tmrApplyBindings_.setInterval(1);
  tmrApplyBindings_.setOnTimer([this] { ApplyBindings(); });
  t_.tmrKeyScan.setOnTimer([this] { engine_.tmrKeyScanTimer(); });
  t_.tmrPuncher.setOnTimer([this] { engine_.tmrPuncherTimer(); });
  t_.tmrStep.setOnTimer([this] { engine_.tmrStepTimer(); });
  system_.keyEvents.setReceiver([this](std::uint16_t key, bool down) { KeyMoved(key, down); });
}

ConfIni& TfrmMain::Settings() {
  if (!ConfIni_) ConfIni_.emplace(system_.profile, system_.settingsFile);
  return *ConfIni_;
}

void TfrmMain::ReleaseSettings() {
  if (!ConfIni_) return;
  ConfIni_->UpdateFile();
  ConfIni_.reset();
}

void TfrmMain::FormCreate() {
  ConfIni& ini = Settings();
  const MainSettings main = ReadMainSettings(ini);
  // A window off every screen would be out of the user's reach.
  const ScreenPosition place =
      KeepReachable({main.left, main.top}, c_.form.frame(), c_.form.workAreas());
  c_.form.setTop(place.top);
  c_.form.setLeft(place.left);
  engine_.CheckKeyCode = main.checkKey;
  engine_.PunchKeyCode = main.punchKey;
  t_.tmrKeyScan.setInterval(static_cast<std::uint32_t>(main.scanInterval));
  t_.tmrPuncher.setInterval(static_cast<std::uint32_t>(main.punchInterval) >> 1);
  if (main.shift) c_.chkShift.setChecked(true);
  if (main.ctrl) c_.chkCTRL.setChecked(true);
  if (main.alt) c_.chkAlt.setChecked(true);
  // The options shape what the key lists hold.
  options_ = ReadOptions(ini);
  profiles_ = ReadProfiles(ini);
  bindingList_ = ReadBindings(ini);
  SetInputsEnabled(false);
  ShowTexts();
  FillKeyLists();
  engine_.CheckKeyLatched = false;
  engine_.PunchKeyDown = false;
  ShowKeyNames();
  c_.txtCheckKeyTime.setText(std::to_string(t_.tmrKeyScan.interval()));
  c_.txtPunchTime.setText(std::to_string(t_.tmrPuncher.interval() * 2));
  if (options_.topMost) c_.form.setStayOnTop(true);
  ShowTray();
  UseBindings();
  // The window's definition has the scan timer on: the check key is watched from the start.
  WatchCheckKey();
}

bool TfrmMain::AnyRunOn() const {
  return t_.tmrPuncher.enabled() || bindings_.running() > 0;
}

void TfrmMain::UseBindings() {
  static const std::vector<Binding> none;
  tmrApplyBindings_.setEnabled(false);
  bindingsChanged_ = false;
  bindings_.use(options_.bindings ? bindingList_ : none,
                {engine_.CheckKeyCode, engine_.PunchKeyCode, modifiers()});
}

void TfrmMain::BindingRunsChanged() {
  ShowStatus();
  ShowTray();
  if (bindingsChanged_ && bindings_.running() == 0) tmrApplyBindings_.setEnabled(true);
}

void TfrmMain::ApplyBindings() {
  UseBindings();
  if (!c_.cmbCheckKey.enabled()) bindings_.watch(true, t_.tmrKeyScan.interval());
  system_.keyEvents.listen(HeardForCheckKey());
}

void TfrmMain::ShowStatus() {
  const std::size_t others = bindings_.running();
  c_.pnlAct.setCaption(others ? statusText_ + " +" + std::to_string(others) : statusText_);
}

SystemFacts TfrmMain::Facts() const {
  return {system_.keyboard.sendsPhysicalKeys(), !system_.keyEvents.available()};
}

Options TfrmMain::options() const {
  return EffectiveOptions(options_, Facts());
}

void TfrmMain::WatchCheckKey() {
  if (options().instantCheck) {
    system_.keyEvents.listen(HeardForCheckKey());
  } else {
    t_.tmrKeyScan.setEnabled(true);
  }
  bindings_.watch(true, t_.tmrKeyScan.interval());
}

KeyEventSource::Heard TfrmMain::HeardForCheckKey() const {
  using Heard = KeyEventSource::Heard;
  if (!options().instantCheck) return Heard::Nothing;
  const bool buttons = engine_.CheckKeyIsButton() || bindings_.anyCheckKeyIsButton();
  return buttons ? Heard::KeysAndButtons : Heard::Keys;
}

void TfrmMain::FormCloseQuery() {
  engine_.EndRunAtExit();
  bindings_.endAtExit();
  WritePositionAndReleaseSettings();
}

void TfrmMain::FormSessionEnd() {
  WritePositionAndReleaseSettings();
}

void TfrmMain::FormSuspend() {
  engine_.LetGoForAPause();
  bindings_.letGoForAPause();
}

void TfrmMain::WritePositionAndReleaseSettings() {
  try {
    MainSettings place;
    place.top = c_.form.top();
    place.left = c_.form.left();
    WriteMainSettings(Settings(), place, MainKeysWrittenAt(WrittenAt::Close));
  } catch (...) {
    // The settings go away at every close, written or not; the error still reaches the user.
    ReleaseSettings();
    throw;
  }
  ReleaseSettings();
}

void TfrmMain::lblBtnClick() {
  if (AnyRunOn()) return;
  if (!c_.cmbCheckKey.enabled()) {
    t_.tmrKeyScan.setEnabled(false);
    bindings_.watch(false, t_.tmrKeyScan.interval());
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
  MainSettings applied;
  WriteMainSettings(Settings(), applied, keys,
                    [this](MainKey key, MainSettings& settings) { TakeInput(key, settings); });
  // The window's keys may now be a binding's.
  UseBindings();
  WatchCheckKey();
  SetInputsEnabled(false);
  c_.lblBtn.setCaption(Say(Text::SettingsButton, language()));
}

void TfrmMain::TakeInput(MainKey key, MainSettings& settings) {
  switch (key) {
    case MainKey::ChkCode:
      settings.checkKey = engine_.CheckKeyCode =
          KeyNameToCode(c_.cmbCheckKey.text(), options_.mouseButtons);
      break;
    case MainKey::PncCode:
      settings.punchKey = engine_.PunchKeyCode =
          KeyNameToCode(c_.cmbPuncher.text(), options_.mouseButtons);
      break;
    case MainKey::ScanT:
      settings.scanInterval = StrToInt(c_.txtCheckKeyTime.text());
      t_.tmrKeyScan.setInterval(static_cast<std::uint32_t>(settings.scanInterval));
      break;
    case MainKey::PnchT:
      settings.punchInterval = StrToInt(c_.txtPunchTime.text());
      t_.tmrPuncher.setInterval(static_cast<std::uint32_t>(settings.punchInterval) >> 1);
      break;
    case MainKey::PShift:
      settings.shift = c_.chkShift.checked();
      break;
    case MainKey::PCtrl:
      settings.ctrl = c_.chkCTRL.checked();
      break;
    case MainKey::PAlt:
      settings.alt = c_.chkAlt.checked();
      break;
    case MainKey::Top:
    case MainKey::Left:
    case MainKey::End:
      break;
  }
}

void TfrmMain::cmbCheckKeyKeyUp(std::uint16_t key) {
  CaptureKey(c_.cmbCheckKey, key);
}

void TfrmMain::cmbPuncherKeyUp(std::uint16_t key) {
  CaptureKey(c_.cmbPuncher, key);
}

void TfrmMain::CaptureKey(KeyComboBox& box, std::uint16_t key) {
  c_.lblKeyCode.setCaption(HexCode(key));
  box.setText(KeyCodeToName(key));
}

void TfrmMain::KeyMoved(std::uint16_t key, bool down) {
  // Edit mode ignores the check key, as it does without key events.
  if (c_.cmbCheckKey.enabled()) return;
  engine_.CheckKeyMoved(key, down);
  bindings_.keyMoved(key, down);
}

void TfrmMain::lblBtnMouseEnter() {
  c_.form.setCursor(PointerShape::HandPoint);
}

void TfrmMain::lblBtnMouseLeave() {
  c_.form.setCursor(PointerShape::Default);
}

std::vector<OptionMenuItem> TfrmMain::OptionMenu() const {
  return OptionMenuItems(options_, AnyRunOn(), Facts());
}

std::vector<WindowMenuItem> TfrmMain::WindowMenu() const {
  return WindowMenuItems(OptionMenu(), DetailsEnabled(), language());
}

void TfrmMain::mnuOptionClick(Option option) {
  if (!IsSwitch(option) || !CanChange(option, AnyRunOn(), Facts())) {
    return;
  }
  bool& flag = SwitchOf(options_, option);
  flag = !flag;
  ShowOptionChanged(option);
  WriteOption(Settings(), options_, option);
}

void TfrmMain::ShowOptionChanged(Option option) {
  switch (option) {
    case Option::TopMost:
      c_.form.setStayOnTop(options_.topMost);
      break;
    case Option::InstantCheck:
      system_.keyEvents.listen(HeardForCheckKey());
      // In edit mode nothing watches; the apply does.
      if (!c_.cmbCheckKey.enabled()) {
        t_.tmrKeyScan.setEnabled(!options_.instantCheck);
        bindings_.watch(true, t_.tmrKeyScan.interval());
      }
      break;
    case Option::MouseButtons:
      // A binding's check key may now be read as a button.
      UseBindings();
      if (!c_.cmbCheckKey.enabled()) bindings_.watch(true, t_.tmrKeyScan.interval());
      system_.keyEvents.listen(HeardForCheckKey());
      RefillKeyLists();
      break;
    case Option::Bindings:
      UseBindings();
      if (!c_.cmbCheckKey.enabled()) bindings_.watch(true, t_.tmrKeyScan.interval());
      system_.keyEvents.listen(HeardForCheckKey());
      break;
    case Option::English:
      ShowTexts();
      // The mouse buttons' names are in the lists in the window's language.
      if (options_.mouseButtons) RefillKeyLists();
      break;
    case Option::Tray:
      ShowTray();
      break;
    // The engine asks before each beep.
    case Option::Quiet:
      break;
    // What shapes a run is taken by the next run; the numbers change in the details dialog.
    case Option::ScanCodes:
    case Option::Hold:
    case Option::LockWindow:
    case Option::Profiles:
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
  if (!c_.cmbCheckKey.enabled()) ShowKeyNames();
}

bool TfrmMain::DetailsEnabled() const {
  return !t_.tmrPuncher.enabled();
}

std::vector<DetailsField> TfrmMain::Details() const {
  std::vector<DetailsField> fields;
  for (Option option : NumberOptions()) {
    const OptionRow& row = RowOf(option);
    fields.push_back({Say(row.text, language()), Say(row.note, language()),
                      std::to_string(NumberOf(options_, option))});
  }
  return fields;
}

void TfrmMain::mnuDetailsOk(const std::vector<std::string>& texts) {
  const std::vector<Option> numbers = NumberOptions();
  const std::size_t fields = std::min(numbers.size(), texts.size());
  // A value above its limit is refused before anything is stored, so the dialog stays as typed.
  for (std::size_t i = 0; i < fields; ++i) {
    const auto value = ParseInteger(texts[i]);
    if (IsDigitsOnly(texts[i]) && value &&
        !IsWithinLimit(numbers[i], static_cast<std::uint32_t>(*value))) {
      throw InterfaceError(RowOf(numbers[i]).aboveLimit, texts[i]);
    }
  }
  for (std::size_t i = 0; i < fields; ++i) {
    // As an interval box: anything but digits is left as it was; an empty field is no number.
    if (!IsDigitsOnly(texts[i])) continue;
    NumberOf(options_, numbers[i]) = static_cast<std::uint32_t>(StrToInt(texts[i]));
    WriteOption(Settings(), options_, numbers[i]);
  }
}

RunState TfrmMain::RemoteCommand(RemoteVerb verb) {
  if (verb != RemoteVerb::Query && !c_.cmbCheckKey.enabled()) {
    const bool running = t_.tmrPuncher.enabled();
    engine_.Switch(verb == RemoteVerb::Toggle ? !running : verb == RemoteVerb::Start);
  }
  return engine_.State();
}

RemoteResult TfrmMain::RemoteCommand(const RemoteAsk& ask) {
  if (ask.binding.empty()) return {RemoteCommand(ask.verb), {}};
  BindingRun* run = bindings_.find(ask.binding);
  if (!run) return {std::nullopt, bindings_.names()};
  PunchEngine& engine = run->engine();
  if (ask.verb != RemoteVerb::Query && !c_.cmbCheckKey.enabled()) {
    const bool running = engine.State() != RunState::Paused;
    engine.Switch(ask.verb == RemoteVerb::Toggle ? !running : ask.verb == RemoteVerb::Start);
  }
  return {engine.State(), {}};
}

void TfrmMain::trayActivate() {
  c_.form.bringToFront();
}

std::vector<TrayMenuItem> TfrmMain::TrayMenu() const {
  return TrayMenuItems(engine_.State(), c_.cmbCheckKey.enabled(), OptionMenu(), language());
}

void TfrmMain::mnuTrayChoose(int command) {
  const std::vector<TrayMenuItem> items = TrayMenu();
  const TrayMenuItem* item = ItemOfCommand(items, command);
  if (!item || !item->entry.enabled) return;
  switch (item->command) {
    case TrayCommand::Toggle:
      RemoteCommand(RemoteVerb::Toggle);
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
  if (!options_.tray) {
    tray_.hide();
    return;
  }
  // The icon shows a run while any runs.
  RunState state = engine_.State();
  if (state == RunState::Paused && bindings_.running() > 0) state = RunState::Running;
  tray_.show({state, TrayTip(c_.form.caption(), engine_.ProfileInForce(), bindings_.runningNames()),
              c_.shpOnOff.litColour()});
}

bool TfrmMain::ProfilesEnabled() const {
  return !t_.tmrPuncher.enabled();
}

RunFieldDefaults TfrmMain::RunFieldDefaultsNow() const {
  const Options now = options();
  return {static_cast<std::int32_t>(t_.tmrPuncher.interval() * 2),
          c_.chkShift.checked(),
          c_.chkCTRL.checked(),
          c_.chkAlt.checked(),
          now.pressTime,
          now.count};
}

ProfileDefaults TfrmMain::ProfileDefaultsNow() const {
  return {engine_.PunchKeyCode, RunFieldDefaultsNow(), options().scanCodes, options_.mouseButtons,
          language()};
}

void TfrmMain::mnuProfilesOk(const std::vector<Profile>& profiles) {
  WriteProfiles(Settings(), profiles);
  profiles_ = profiles;
}

BindingDefaults TfrmMain::BindingDefaultsNow() const {
  const Options now = options();
  return {engine_.CheckKeyCode,
          engine_.PunchKeyCode,
          RunFieldDefaultsNow(),
          now.jitter,
          now.hold,
          options_.mouseButtons,
          language()};
}

void TfrmMain::mnuBindingsOk(const std::vector<Binding>& bindings) {
  WriteBindings(Settings(), bindings);
  bindingList_ = bindings;
  if (bindings_.running() == 0) {
    ApplyBindings();
  } else {
    bindingsChanged_ = true;
  }
}

void TfrmMain::ShowKeyNames() {
  c_.cmbCheckKey.setText(KeyCodeToName(static_cast<std::uint16_t>(engine_.CheckKeyCode),
                                       options_.mouseButtons, language()));
  c_.cmbPuncher.setText(KeyCodeToName(static_cast<std::uint16_t>(engine_.PunchKeyCode),
                                      options_.mouseButtons, language()));
}

void TfrmMain::FillKeyLists() {
  for (KeyComboBox* box : {&c_.cmbCheckKey, &c_.cmbPuncher}) {
    box->clearItems();
    FillKeyList(*box, options_.mouseButtons, language());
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
  c_.lblBtn.setCaption(
      Say(c_.cmbCheckKey.enabled() ? Text::ApplyButton : Text::SettingsButton, language));
  // A run's texts are the engine's; the language changes only while none is on.
  if (t_.tmrPuncher.enabled()) return;
  c_.form.setCaption(Say(Text::PausedCaption, language));
  statusText_ = Say(Text::PausedStatus, language);
  ShowStatus();
  ShowTray();
}

void TfrmMain::SetInputsEnabled(bool enabled) {
  const std::array<InputControl*, 7> inputs{&c_.cmbCheckKey,  &c_.cmbPuncher, &c_.txtCheckKeyTime,
                                            &c_.txtPunchTime, &c_.chkShift,   &c_.chkCTRL,
                                            &c_.chkAlt};
  for (InputControl* input : inputs) input->setEnabled(enabled);
}

void TfrmMain::setCaption(const std::string& text) {
  c_.form.setCaption(text);
}

void TfrmMain::setStatusText(const std::string& text) {
  statusText_ = text;
  ShowStatus();
}

void TfrmMain::runStateChanged() {
  ShowTray();
}

void TfrmMain::setIndicatorLit(bool lit) {
  c_.shpOnOff.setLit(lit);
}

ModifierSet TfrmMain::modifiers() const {
  return {c_.chkShift.checked(), c_.chkCTRL.checked(), c_.chkAlt.checked()};
}

void TfrmMain::setPunchTimerEnabled(bool enabled) {
  t_.tmrPuncher.setEnabled(enabled);
}

bool TfrmMain::punchTimerEnabled() const {
  return t_.tmrPuncher.enabled();
}

std::uint32_t TfrmMain::punchTimerInterval() const {
  return t_.tmrPuncher.interval();
}

void TfrmMain::setPunchTimerInterval(std::uint32_t interval) {
  t_.tmrPuncher.setInterval(interval);
}

const std::vector<Profile>& TfrmMain::profiles() const {
  return profiles_;
}

void TfrmMain::startStepTimer(std::uint32_t interval) {
  t_.tmrStep.setInterval(interval);
  t_.tmrStep.setEnabled(true);
}

void TfrmMain::stopStepTimer() {
  t_.tmrStep.setEnabled(false);
}

void TfrmMain::setScanTimerEnabled(bool enabled) {
  t_.tmrKeyScan.setEnabled(enabled);
}
