/*
 * Moves the run settings between a set of optional overrides and the dialog's controls, with the
 * window's values standing in for whatever is not named.
 */
#include "ui/RunFields.h"

#include <string>

#include "settings/FieldRules.h"
#include "ui/NumberField.h"

RunFieldDefaults FieldDefaults(const RunPair& window) {
  // Filled by position, so the order must match the members of RunFieldDefaults.
  return {window.punchInterval, window.modifiers.shift,   window.modifiers.ctrl,
          window.modifiers.alt, window.options.pressTime, window.options.count};
}

void RunFields::show(const RunOverrides& named, const RunFieldDefaults& defaults) const {
  chkShift.setChecked(named.shift.value_or(defaults.shift));
  chkCTRL.setChecked(named.ctrl.value_or(defaults.ctrl));
  chkAlt.setChecked(named.alt.value_or(defaults.alt));
  txtPunchTime.setText(std::to_string(named.punchInterval.value_or(defaults.punchInterval)));
  txtPressTime.setText(std::to_string(named.pressTime.value_or(defaults.pressTime)));
  txtCount.setText(std::to_string(named.count.value_or(defaults.count)));
}

void RunFields::take(RunOverrides& named, const RunFieldDefaults& defaults) const {
  // Everything is checked before anything is taken.
  RunOverrides taken = named;
  // With the window's Shift off and none named, an unticked box names nothing; a ticked one names
  // true, and unticking it later names false instead of returning to the window's value.
  TakeOwn(taken.shift, chkShift.checked(), defaults.shift);
  TakeOwn(taken.ctrl, chkCTRL.checked(), defaults.ctrl);
  TakeOwn(taken.alt, chkAlt.checked(), defaults.alt);
  TakeOwnNumber(txtPunchTime, taken.punchInterval, defaults.punchInterval,
                [](const std::string& text) { CycleField(text); });
  TakeOwnNumber(txtPressTime, taken.pressTime, defaults.pressTime, [](const std::string&) {});
  TakeOwnNumber(txtCount, taken.count, defaults.count, [](const std::string&) {});
  named = taken;
}
