#pragma once

#include <string>

#include "settings/IntegerText.h"
#include "ui/Controls.h"

// A dialog's number field, taken as the main window takes its interval boxes: anything but
// digits leaves the value as it was; an empty field is no number (the conversion error).
template <typename Value>
void TakeNumberField(const TextInput& field, Value& value) {
  const std::string text = field.text();
  if (IsDigitsOnly(text)) value = StrToInt(text);
}
