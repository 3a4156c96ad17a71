#include "ui/ProfileEditor.h"

#include "keys/MouseButtons.h"
#include "settings/IniDocument.h"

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
  FillKeyList(c_.cmbPuncher, defaults_.mouseButtons, defaults_.language);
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
  std::vector<std::string> names;
  for (std::size_t i = 0; i < profiles_.size(); ++i) {
    names.push_back(profiles_[i].name.empty() ? ProfileSection(i) : profiles_[i].name);
  }
  c_.lstProfiles.setItems(names);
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
  c_.cmbPuncher.setText(
      KeyCodeToName(static_cast<std::uint16_t>(named.punchKey.value_or(defaults_.punchKey)),
                    defaults_.mouseButtons, defaults_.language));
  c_.run.show(named, defaults_.run);
  c_.chkScanCodes.setChecked(named.scanCodes.value_or(defaults_.scanCodes));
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
  profile.name = c_.txtName.text();
  profile.exe = c_.txtExe.text();
  profile.windowClass = c_.txtClass.text();
  profile.title = c_.txtTitle.text();
  RunOverrides& named = profile.settings;
  named.punchKey = KeyNameToCode(c_.cmbPuncher.text(), defaults_.mouseButtons);
  named.scanCodes = c_.chkScanCodes.checked();
  c_.run.take(named);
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
  Profile added;
  added.name = Say(Text::NewProfileName, defaults_.language);
  profiles_.push_back(added);
  current_ = static_cast<int>(profiles_.size()) - 1;
  ShowList();
  ShowSelected();
  // Written with every key, as the fields show them.
  TakeFields();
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
