#include "ui/BindingEditor.h"

#include <algorithm>

#include "keys/MouseButtons.h"
#include "settings/IniDocument.h"
#include "settings/IntegerText.h"
#include "settings/Options.h"
#include "ui/NumberField.h"

namespace {
constexpr std::int32_t kF1 = 112, kF12 = 123;
}  // namespace

std::vector<InputControl*> BindingDialogControls::inputs() const {
  return {&txtName,      &cmbCheckKey, &cmbPuncher,       &run.chkShift,
          &run.chkCTRL,  &run.chkAlt,  &run.txtPunchTime, &run.txtPressTime,
          &run.txtCount, &txtJitter,   &chkHold};
}

BindingEditor::BindingEditor(const BindingDialogControls& controls, std::vector<Binding> bindings,
                             const BindingDefaults& defaults)
    : c_(controls), bindings_(std::move(bindings)), defaults_(defaults) {
  FillKeyList(c_.cmbCheckKey, defaults_.mouseButtons, defaults_.language);
  FillKeyList(c_.cmbPuncher, defaults_.mouseButtons, defaults_.language);
  current_ = bindings_.empty() ? -1 : 0;
  ShowList();
  ShowSelected();
}

void BindingEditor::ShowList() {
  std::vector<std::string> names;
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    const RunOverrides& named = bindings_[i].settings;
    std::string name = BindingName(bindings_[i], i);
    if (!named.checkKey || !named.punchKey) {
      name += ' ';
      name += Say(Text::IncompleteBinding, defaults_.language);
    }
    names.push_back(name);
  }
  c_.lstBindings.setItems(names);
  c_.lstBindings.setSelected(current_);
}

void BindingEditor::ShowSelected() {
  for (InputControl* input : c_.inputs()) input->setEnabled(current_ >= 0);
  const Binding shown = current_ >= 0 ? bindings_[static_cast<std::size_t>(current_)] : Binding{};
  const RunOverrides& named = shown.settings;
  const auto keyName = [&](const std::optional<std::int32_t>& code) {
    return code ? KeyCodeToName(static_cast<std::uint16_t>(*code), defaults_.mouseButtons,
                                defaults_.language)
                : std::string();
  };
  c_.txtName.setText(shown.name);
  c_.cmbCheckKey.setText(keyName(named.checkKey));
  c_.cmbPuncher.setText(keyName(current_ >= 0 ? named.punchKey : std::nullopt));
  c_.run.show(named, defaults_.run);
  c_.txtJitter.setText(std::to_string(named.jitter.value_or(defaults_.jitter)));
  c_.chkHold.setChecked(named.hold.value_or(defaults_.hold));
}

void BindingEditor::RefuseTakenCheckKey(std::int32_t checkKey) const {
  if (checkKey == defaults_.checkKey) throw InterfaceError(Text::CheckKeyOfWindow);
  for (std::size_t i = 0; i < bindings_.size(); ++i) {
    if (static_cast<int>(i) != current_ && bindings_[i].settings.checkKey == checkKey) {
      throw InterfaceError(Text::CheckKeyTakenBy, BindingName(bindings_[i], i));
    }
  }
}

void BindingEditor::TakeFields() {
  if (current_ < 0) return;
  // Everything is checked before anything is taken.
  if (!StorableValue(c_.txtName.text())) {
    throw InterfaceError(Text::LineBreakInText, Say(Text::ProfileName, defaults_.language));
  }
  // An emptied key box names no key: the binding is incomplete until one is chosen.
  const auto keyOf = [&](const KeyComboBox& box) -> std::optional<std::int32_t> {
    if (box.text().empty()) return std::nullopt;
    return KeyNameToCode(box.text(), defaults_.mouseButtons);
  };
  const std::optional<std::int32_t> checkKey = keyOf(c_.cmbCheckKey);
  if (checkKey) RefuseTakenCheckKey(*checkKey);
  const std::string jitter = c_.txtJitter.text();
  if (IsDigitsOnly(jitter) && !jitter.empty() &&
      !IsWithinLimit(Option::Jitter, static_cast<std::uint32_t>(StrToInt(jitter)))) {
    throw InterfaceError(RowOf(Option::Jitter).aboveLimit, jitter);
  }
  Binding& binding = bindings_[static_cast<std::size_t>(current_)];
  binding.name = c_.txtName.text();
  RunOverrides& named = binding.settings;
  named.checkKey = checkKey;
  named.punchKey = keyOf(c_.cmbPuncher);
  named.hold = c_.chkHold.checked();
  c_.run.take(named);
  TakeNumberField(c_.txtJitter, named.jitter);
}

void BindingEditor::lstBindingsChange() {
  const int wanted = c_.lstBindings.selected();
  if (wanted == current_) return;
  try {
    TakeFields();
  } catch (...) {
    c_.lstBindings.setSelected(current_);
    throw;
  }
  current_ = wanted;
  ShowList();
  ShowSelected();
}

void BindingEditor::btnAddClick() {
  TakeFields();
  if (bindings_.size() >= kMostBindings) return;
  Binding added;
  added.name = Say(Text::NewBindingName, defaults_.language);
  for (std::int32_t key = kF1; key <= kF12 && !added.settings.checkKey; ++key) {
    const bool taken = key == defaults_.checkKey ||
                       std::any_of(bindings_.begin(), bindings_.end(),
                                   [key](const Binding& b) { return b.settings.checkKey == key; });
    if (!taken) added.settings.checkKey = key;
  }
  added.settings.punchKey = defaults_.punchKey;
  bindings_.push_back(added);
  current_ = static_cast<int>(bindings_.size()) - 1;
  ShowList();
  ShowSelected();
}

void BindingEditor::btnDeleteClick() {
  if (current_ < 0) return;
  bindings_.erase(bindings_.begin() + current_);
  if (current_ >= static_cast<int>(bindings_.size())) {
    current_ = static_cast<int>(bindings_.size()) - 1;
  }
  ShowList();
  ShowSelected();
}

std::vector<Binding> BindingEditor::OkBindings() {
  TakeFields();
  return bindings_;
}
