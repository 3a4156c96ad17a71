/*
 * Runs the profile dialog on top of ListEditor, which holds the items and the selection and calls
 * back into lines, showSelected and takeFields. Data goes from the selected profile to the
 * controls in showSelected and returns in takeFields, which changes the profile only once every
 * check has passed. Beside this, a timer started by a button polls for a front window and fills
 * the match fields, which reach the profile only when the fields are next taken.
 */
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

// show() is called here and not in the base constructor because it uses this class's overrides,
// which read c_ and defaults_; both must be set first.
ProfileEditor::ProfileEditor(const ProfileDialogControls& controls, std::vector<Profile> profiles,
                             const ProfileDefaults& defaults, FrontWindow& frontWindow,
                             WindowIdentities& identities, Timer& tmrWatch)
    : ListEditor(controls.lstProfiles, std::move(profiles)),
      c_(controls),
      defaults_(defaults),
      frontWindow_(frontWindow),
      identities_(identities),
      watchTimer_(tmrWatch) {
  FillKeyList(c_.cmbPuncher, defaults_.window.options.mouseButtons, defaults_.language);
  watchTimer_.setInterval(WatchTickMs);
  watchTimer_.setOnTimer([this] { Watch(); });
  show();
}

// The timer belongs to the caller and its callback holds this, so it is stopped and the callback
// dropped before the editor goes.
ProfileEditor::~ProfileEditor() {
  watchTimer_.setEnabled(false);
  watchTimer_.setOnTimer({});
}

std::vector<std::string> ProfileEditor::lines() const {
  // All profiles are judged together, so the verdicts run in step with items_ and share the index
  // i below.
  const RunVerdicts verdicts = JudgeRuns(defaults_.window, defaults_.bindings, items_);
  const std::vector<std::string> bindingNames = BindingNames(defaults_.bindings);
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::string line = items_[i].name.empty() ? ProfileSection(i) : items_[i].name;
    const std::string note = FaultNote(verdicts.profiles[i], bindingNames, defaults_.language);
    if (!note.empty()) line += " " + note;
    lines.push_back(line);
  }
  return lines;
}

void ProfileEditor::showSelected() {
  for (InputControl* input : c_.inputs()) input->setEnabled(selected());
  // With nothing selected, an empty profile blanks the match fields and makes the rest fall back
  // to the window's values.
  const Profile shown = selected() ? current() : Profile{};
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

// Builds the result in a copy and assigns it last, so an exception from any step leaves the
// profile as it was; ListEditor relies on that exception to put the old selection back. With none
// selected it does nothing, so OK works on an empty list.
void ProfileEditor::takeFields() {
  if (!selected()) return;
  Profile& profile = current();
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
  // Judged alone, so the front verdict is this profile's. Only a press of a check key is refused
  // here; a profile with another fault is still taken.
  const RunVerdict verdict = JudgeRuns(window, defaults_.bindings, {taken}).profiles.front();
  if (verdict.fault == RunFault::PressesCheckKey) {
    throw Refusal(verdict, BindingNames(defaults_.bindings));
  }
  profile = taken;
}

void ProfileEditor::btnAddClick() {
  // Comes first, so that an error in the fields stops the adding and edits to the profile shown
  // are not lost when the new one replaces it.
  takeFields();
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
  add(added);
}

void ProfileEditor::btnFromWindowClick() {
  if (!selected()) return;
  // 100 ticks of 100 ms make the 10 s; a second click while waiting starts the count afresh.
  watchTicksLeft_ = WatchTicks;
  c_.lblWatch.setCaption(Say(Text::Watching, defaults_.language));
  watchTimer_.setEnabled(true);
}

void ProfileEditor::Watch() {
  // The last profile may be deleted while the timer runs, and then there are no fields to fill.
  if (!selected()) {
    watchTimer_.setEnabled(false);
    c_.lblWatch.setCaption("");
    return;
  }
  const FrontWindow::Id front = frontWindow_.front();
  if (front != FrontWindow::NoWindow) {
    // Stopped at the first window found, so later ticks cannot overwrite what the user goes on to
    // edit.
    watchTimer_.setEnabled(false);
    c_.lblWatch.setCaption("");
    const WindowIdentity window = identities_.identify(front);
    c_.txtExe.setText(window.program);
    // On X11 the second part of WM_CLASS, the application's class.
    c_.txtClass.setText(window.classes.empty() ? std::string() : window.classes.back());
    c_.txtTitle.setText(window.title);
    // A profile not yet named takes the program's name (its file name without the extension).
    const std::string program = window.program.substr(0, window.program.rfind('.'));
    // "editor.exe" gives "editor", and a name without a dot is kept whole; one whose only dot
    // comes first gives an empty text, which is not used.
    if ((c_.txtName.text().empty() ||
         c_.txtName.text() == Say(Text::NewProfileName, defaults_.language)) &&
        !program.empty()) {
      c_.txtName.setText(program);
      // The list's lines are made from items_, so the name must be in the item before the list is
      // redrawn. Only showList() is called: show() would also reset the fields from the item and
      // wipe the program, class and title just filled in.
      current().name = program;
      showList();
    }
    return;
  }
  // The timer stops as the count reaches 0, so the unsigned count never wraps.
  if (--watchTicksLeft_ == 0) {
    watchTimer_.setEnabled(false);
    c_.lblWatch.setCaption(Say(Text::NoWindow, defaults_.language));
  }
}
