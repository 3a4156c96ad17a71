#pragma once

#include <optional>
#include <string>

#include "settings/FieldRules.h"
#include "ui/Controls.h"

// A value a binding or profile may name for itself or leave to the window's: taken as its own
// where it names one already or where the field no longer shows the window's; else it stays
// the window's (nothing is written, and it follows [Main] and [Options]).
template <typename Value>
void TakeOwn(std::optional<Value>& named, const Value& taken, const Value& inherited) {
  if (named || taken != inherited) named = taken;
}

// A dialog's number field, taken as the main window takes its interval boxes: anything but
// digits leaves the value as it was; an empty field is no number (the conversion error). A
// value of its own is checked by `check` (which raises its refusal) before it is taken.
template <typename Value, typename Check>
void TakeOwnNumber(const TextInput& field, std::optional<Value>& named, const Value& inherited,
                   Check check) {
  const auto number = FieldNumber(field.text());
  if (!number) return;
  const auto taken = static_cast<Value>(*number);
  if (!named && taken == inherited) return;
  check(field.text());
  named = taken;
}
