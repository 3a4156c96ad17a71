#include "ui/ProfileEditor.h"

#include "keys/MouseButtons.h"
#include "settings/IniDocument.h"
#include "settings/RunPlan.h"
#include "ui/NumberField.h"

std::vector<InputControl*> ProfileDialogControls::inputs() const {
  return {&txtName,          &txtExe,           &txtClass,     &txtTitle,
          &cmbPuncher,       &run.chkShift,     &run.chkCTRL,  &run.chkAlt,
          &run.txtPunchTime, &run.txtPressTime, &run.txtCount, &chkScanCodes};
}

ProfileEditor::ProfileEditor(const ProfileDialogControls& controls, std::vector<Profile> profiles,
                             const ProfileDefaults& defaults, FrontWindow& frontWindow,
                             WindowIdentities& identities, Timer& tmrWatch)
    : c_(controls),
      profiles_(std::move(profiles)),
      defaults_(defaults),
      frontWindow_(frontWindow),
      identities_(identities),
      tmrWatch_(tmrWatch) {
  FillKeyList(c_.cmbPuncher, defaults_.window.options.mouseButtons, defaults_.language);
  tmrWatch_.setInterval(WatchTickMs);
  tmrWatch_.setOnTimer([this] { Watch(); });
  current_ = profiles_.empty() ? -1 : 0;
  ShowList();
  ShowSelected();
}

ProfileEditor::~ProfileEditor() {
  tmrWatch_.setEnabled(false);
  tmrWatch_.setOnTimer({});
}

void ProfileEditor::ShowList() {
  const RunVerdicts verdicts = JudgeRuns(defaults_.window, defaults_.bindings, profiles_);
  const std::vector<std::string> bindingNames = BindingNames(defaults_.bindings);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < profiles_.size(); ++i) {
    std::string line = profiles_[i].name.empty() ? ProfileSection(i) : profiles_[i].name;
    const std::string note = FaultNote(verdicts.profiles[i], bindingNames, defaults_.language);
    if (!note.empty()) line += " " + note;
    lines.push_back(line);
  }
  c_.lstProfiles.setItems(lines);
  c_.lstProfiles.setSelected(current_);
}

void ProfileEditor::ShowSelected() {
  for (InputControl* input : c_.inputs()) input->setEnabled(current_ >= 0);
  const Profile shown = current_ >= 0 ? profiles_[static_cast<std::size_t>(current_)] : Profile{};
  c_.txtName.setText(shown.name);
  c_.txtExe.setText(shown.exe);
  c_.txtClass.setText(shown.windowClass);
  c_.txtTitle.setText(shown.title);
  const RunOverrides& named = shown.settings;
  const RunPair& window = defaults_.window;
  c_.cmbPuncher.setText(
      KeyCodeToName(static_cast<std::uint16_t>(named.punchKey.value_or(window.punchKey)),
                    window.options.mouseButtons, defaults_.language));
  c_.run.show(named, FieldDefaults(window));
  c_.chkScanCodes.setChecked(named.scanCodes.value_or(window.options.scanCodes));
}

void ProfileEditor::TakeFields() {
  if (current_ < 0) return;
  Profile& profile = profiles_[static_cast<std::size_t>(current_)];
  // A line break would end the line in the file and start another (a second [Main], say): such
  // a text (a title filled in from a window) is refused before anything is taken.
  const std::pair<const TextInput*, Text> texts[] = {{&c_.txtName, Text::ProfileName},
                                                     {&c_.txtExe, Text::ProfileProgram},
                                                     {&c_.txtClass, Text::ProfileClass},
                                                     {&c_.txtTitle, Text::ProfileTitle}};
  for (const auto& [field, label] : texts) {
    if (!StorableValue(field->text())) {
      throw InterfaceError(Text::LineBreakInText, Say(label, defaults_.language));
    }
  }
  const RunPair& window = defaults_.window;
  Profile taken = profile;
  taken.name = c_.txtName.text();
  taken.exe = c_.txtExe.text();
  taken.windowClass = c_.txtClass.text();
  taken.title = c_.txtTitle.text();
  RunOverrides& named = taken.settings;
  TakeOwn(
      named.punchKey,
      static_cast<std::int32_t>(KeyNameToCode(c_.cmbPuncher.text(), window.options.mouseButtons)),
      window.punchKey);
  TakeOwn(named.scanCodes, c_.chkScanCodes.checked(), window.options.scanCodes);
  c_.run.take(named, FieldDefaults(window));
  const RunVerdict verdict = JudgeRuns(window, defaults_.bindings, {taken}).profiles.front();
  if (verdict.fault == RunFault::PressesCheckKey) {
    throw Refusal(verdict, BindingNames(defaults_.bindings));
  }
  profile = taken;
}

void ProfileEditor::lstProfilesChange() {
  const int wanted = c_.lstProfiles.selected();
  if (wanted == current_) return;
  try {
    TakeFields();
  } catch (...) {
    c_.lstProfiles.setSelected(current_);
    throw;
  }
  current_ = wanted;
  ShowList();
  ShowSelected();
}

void ProfileEditor::btnAddClick() {
  TakeFields();
  // Written with every key, as the fields show them: a new profile plays what the window plays
  // now, whatever [Main] becomes later.
  const RunPair& window = defaults_.window;
  Profile added;
  added.name = Say(Text::NewProfileName, defaults_.language);
  added.settings = {.punchKey = window.punchKey,
                    .punchInterval = window.punchInterval,
                    .shift = window.modifiers.shift,
                    .ctrl = window.modifiers.ctrl,
                    .alt = window.modifiers.alt,
                    .pressTime = window.options.pressTime,
                    .count = window.options.count,
                    .scanCodes = window.options.scanCodes};
  profiles_.push_back(added);
  current_ = static_cast<int>(profiles_.size()) - 1;
  ShowList();
  ShowSelected();
}

void ProfileEditor::btnDeleteClick() {
  if (current_ < 0) return;
  profiles_.erase(profiles_.begin() + current_);
  if (current_ >= static_cast<int>(profiles_.size()))
    current_ = static_cast<int>(profiles_.size()) - 1;
  ShowList();
  ShowSelected();
}

void ProfileEditor::btnFromWindowClick() {
  if (current_ < 0) return;
  watchTicksLeft_ = WatchTicks;
  c_.lblWatch.setCaption(Say(Text::Watching, defaults_.language));
  tmrWatch_.setEnabled(true);
}

void ProfileEditor::Watch() {
  if (current_ < 0) {
    tmrWatch_.setEnabled(false);
    c_.lblWatch.setCaption("");
    return;
  }
  const FrontWindow::Id front = frontWindow_.front();
  if (front != FrontWindow::NoWindow) {
    tmrWatch_.setEnabled(false);
    c_.lblWatch.setCaption("");
    const WindowIdentity window = identities_.identify(front);
    c_.txtExe.setText(window.program);
    // On X11 the second part of WM_CLASS, the application's class.
    c_.txtClass.setText(window.classes.empty() ? std::string() : window.classes.back());
    c_.txtTitle.setText(window.title);
    // A profile not yet named takes the program's name (its file name without the extension).
    const std::string program = window.program.substr(0, window.program.rfind('.'));
    if ((c_.txtName.text().empty() ||
         c_.txtName.text() == Say(Text::NewProfileName, defaults_.language)) &&
        !program.empty()) {
      c_.txtName.setText(program);
      profiles_[static_cast<std::size_t>(current_)].name = program;
      ShowList();
    }
    return;
  }
  if (--watchTicksLeft_ == 0) {
    tmrWatch_.setEnabled(false);
    c_.lblWatch.setCaption(Say(Text::NoWindow, defaults_.language));
  }
}

std::vector<Profile> ProfileEditor::OkProfiles() {
  TakeFields();
  return profiles_;
}
