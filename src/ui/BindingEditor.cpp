/*
 * Runs the bindings dialog on a working copy of the bindings. The selected binding fills the
 * fields, with the window's values standing in for settings it does not name. Going the other way,
 * the fields are checked and gathered into a copy, which replaces the selected binding only when
 * nothing was refused. Adding a binding takes the fields first, then picks a free name and check
 * key by judging trial lists. Names and run verdicts are worked out over the whole list, since one
 * binding can clash with another.
 */
#include "ui/BindingEditor.h"

#include <algorithm>

#include "keys/MouseButtons.h"
#include "settings/FieldRules.h"
#include "settings/IniDocument.h"
#include "settings/RunPlan.h"
#include "ui/NumberField.h"

namespace {
constexpr std::int32_t kF1 = 112, kF12 = 123;
}  // namespace

// The list is left out, so showSelected does not disable it when nothing is selected.
std::vector<InputControl*> BindingDialogControls::inputs() const {
  return {&txtName,      &cmbCheckKey, &cmbPuncher,       &run.chkShift,
          &run.chkCTRL,  &run.chkAlt,  &run.txtPunchTime, &run.txtPressTime,
          &run.txtCount, &txtJitter,   &chkHold};
}

BindingEditor::BindingEditor(const BindingDialogControls& controls, std::vector<Binding> bindings,
                             const BindingDefaults& defaults)
    : ListEditor(controls.lstBindings, std::move(bindings)), c_(controls), defaults_(defaults) {
  // The key lists are filled before the first show(), which puts key names into these boxes.
  const bool buttons = defaults_.window.options.mouseButtons;
  FillKeyList(c_.cmbCheckKey, buttons, defaults_.language);
  FillKeyList(c_.cmbPuncher, buttons, defaults_.language);
  show();
}

std::vector<std::string> BindingEditor::lines() const {
  const std::vector<std::string> names = BindingNames(items_);
  // Judged as one set, because a fault may lie between two bindings; verdicts.bindings and names
  // are both indexed like items_.
  const RunVerdicts verdicts = JudgeRuns(defaults_.window, items_, {});
  std::vector<std::string> lines;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    std::string line = names[i];
    for (const std::string& note : {NameNote(items_[i], names[i], defaults_.language),
                                    FaultNote(verdicts.bindings[i], names, defaults_.language)}) {
      // Empty notes add nothing, so a binding without remarks is listed by its name alone.
      if (!note.empty()) line += " " + note;
    }
    lines.push_back(line);
  }
  return lines;
}

void BindingEditor::showSelected() {
  for (InputControl* input : c_.inputs()) input->setEnabled(selected());
  // With no selection an empty Binding stands in, so the fields do not keep the values of the one
  // shown before.
  const Binding shown = selected() ? current() : Binding{};
  const RunOverrides& named = shown.settings;
  const Options& window = defaults_.window.options;
  const auto keyName = [&](const std::optional<std::int32_t>& code) {
    return code ? KeyCodeToName(static_cast<std::uint16_t>(*code), window.mouseButtons,
                                defaults_.language)
                : std::string();
  };
  c_.txtName.setText(shown.name);
  c_.cmbCheckKey.setText(keyName(named.checkKey));
  // Without a selection the box is emptied, whatever punch key a default Binding has.
  c_.cmbPuncher.setText(keyName(selected() ? named.punchKey : std::nullopt));
  c_.run.show(named, FieldDefaults(defaults_.window));
  c_.txtJitter.setText(std::to_string(named.jitter.value_or(window.jitter)));
  c_.chkHold.setChecked(named.hold.value_or(window.hold));
}

void BindingEditor::RefuseName(const std::string& name) const {
  if (!StorableValue(name)) {
    throw InterfaceError(Text::LineBreakInText, Say(Text::ProfileName, defaults_.language));
  }
  // The limit counts UTF-8 bytes, not characters: a kana takes three of them.
  if (name.size() > kMostBindingNameBytes) throw InterfaceError(Text::NameTooLong);
  // An empty name is allowed and skips the search for duplicates.
  if (name.empty()) return;
  const std::vector<std::string> names = BindingNames(items_);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // The binding being edited is passed over, or keeping its own name would be refused.
    const bool other = static_cast<int>(i) != current_;
    // A name may also not equal the section name of another binding, even if that binding is
    // called something else.
    if (other && (names[i] == name || BindingSection(i) == name)) {
      throw InterfaceError(Text::NameTaken, names[i]);
    }
  }
}

void BindingEditor::takeFields() {
  if (!selected()) return;
  const Options& window = defaults_.window.options;
  // Everything is checked before anything is taken.
  const std::string name = c_.txtName.text();
  RefuseName(name);
  // An emptied key box names no key: the binding is incomplete until one is chosen.
  const auto keyOf = [&](const KeyComboBox& box) -> std::optional<std::int32_t> {
    if (box.text().empty()) return std::nullopt;
    return KeyNameToCode(box.text(), window.mouseButtons);
  };
  // Edits go into a copy: the number fields below can still raise an error, and items_ must then
  // be as it was.
  Binding binding = current();
  binding.name = name;
  RunOverrides& named = binding.settings;
  named.checkKey = keyOf(c_.cmbCheckKey);
  named.punchKey = keyOf(c_.cmbPuncher);
  TakeOwn(named.hold, c_.chkHold.checked(), window.hold);
  c_.run.take(named, FieldDefaults(defaults_.window));
  TakeOwnNumber(c_.txtJitter, named.jitter, window.jitter,
                [](const std::string& text) { OptionField(Option::Jitter, text); });
  // The verdict needs the edited binding in its place among the others, so a trial list is judged,
  // not items_.
  std::vector<Binding> after = items_;
  after[static_cast<std::size_t>(current_)] = binding;
  // A binding without both keys is stored unjudged, so it can be completed later.
  if (named.checkKey && named.punchKey) {
    const RunVerdict verdict =
        JudgeBindingAsSet(defaults_.window, after, static_cast<std::size_t>(current_));
    // Only these three clashes refuse the edit; a binding with another fault is still taken, and
    // lines() passes its verdict to FaultNote.
    if (verdict.fault == RunFault::CheckKeyTaken || verdict.fault == RunFault::CheckKeyPressed ||
        verdict.fault == RunFault::PressesCheckKey) {
      throw Refusal(verdict, BindingNames(after));
    }
  }
  // Reached only when nothing was raised; the one place where the edit enters items_.
  current() = std::move(binding);
}

void BindingEditor::btnAddClick() {
  // Comes first so that edits to the selected binding are kept; if they are refused, the error
  // leaves here and nothing is added.
  takeFields();
  // At the limit the click adds nothing and shows no message, though the fields have been taken.
  if (items_.size() >= kMostBindings) return;
  Binding added;
  added.name = Say(Text::NewBindingName, defaults_.language);
  // A name of its own: "New binding", "New binding 2", ...
  const std::vector<std::string> names = BindingNames(items_);
  // With "New binding" and "New binding 2" in the list, n reaches 3 and "New binding 3" is used.
  for (int n = 2; std::find(names.begin(), names.end(), added.name) != names.end(); ++n) {
    added.name =
        std::string(Say(Text::NewBindingName, defaults_.language)) + " " + std::to_string(n);
  }
  // Tries a key by judging a list with a candidate at the end, whose index is therefore
  // items_.size(). The candidate carries the window's punch key because the new binding will too.
  const auto free = [&](std::int32_t key) {
    Binding candidate{{}, {.checkKey = key, .punchKey = defaults_.window.punchKey}};
    std::vector<Binding> with = items_;
    with.push_back(candidate);
    return JudgeBindingAsSet(defaults_.window, with, items_.size()).fault == RunFault::Usable;
  };
  // Stops at the first usable key: if 112 is refused and 113 is usable, F2 is taken. If none is,
  // the binding is added without a check key.
  for (std::int32_t key = kF1; key <= kF12 && !added.settings.checkKey; ++key) {
    if (free(key)) added.settings.checkKey = key;
  }
  added.settings.punchKey = defaults_.window.punchKey;
  add(added);
}
