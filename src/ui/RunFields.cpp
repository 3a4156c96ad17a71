#include "ui/RunFields.h"

#include <string>

#include "ui/NumberField.h"

void RunFields::show(const RunOverrides& named, const RunFieldDefaults& defaults) const {
  chkShift.setChecked(named.shift.value_or(defaults.shift));
  chkCTRL.setChecked(named.ctrl.value_or(defaults.ctrl));
  chkAlt.setChecked(named.alt.value_or(defaults.alt));
  txtPunchTime.setText(std::to_string(named.punchInterval.value_or(defaults.punchInterval)));
  txtPressTime.setText(std::to_string(named.pressTime.value_or(defaults.pressTime)));
  txtCount.setText(std::to_string(named.count.value_or(defaults.count)));
}

void RunFields::take(RunOverrides& named) const {
  named.shift = chkShift.checked();
  named.ctrl = chkCTRL.checked();
  named.alt = chkAlt.checked();
  TakeNumberField(txtPunchTime, named.punchInterval);
  TakeNumberField(txtPressTime, named.pressTime);
  TakeNumberField(txtCount, named.count);
}
