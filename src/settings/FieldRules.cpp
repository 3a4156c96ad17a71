/*
 * Turns typed text into numbers in two steps, digits first and range second: text with other
 * characters gives nothing, a number out of range raises an error.
 */
#include "settings/FieldRules.h"

#include "settings/IntegerText.h"
#include "settings/RunPlan.h"

std::optional<std::int32_t> FieldNumber(std::string_view text) {
  if (!IsDigitsOnly(text)) return std::nullopt;
  return StrToInt(text);
}

std::optional<std::uint32_t> OptionField(Option option, std::string_view text) {
  const auto value = FieldNumber(text);
  if (!value) return std::nullopt;
  // Digits only means no sign, so the value is not negative and the cast keeps it.
  const auto number = static_cast<std::uint32_t>(*value);
  if (!IsWithinLimit(option, number))
    throw InterfaceError(RowOf(option).aboveLimit, std::string(text));
  return number;
}

std::optional<std::int32_t> CycleField(std::string_view text) {
  const auto value = FieldNumber(text);
  if (value && (*value < kLeastCycle || *value > kMostCycle)) {
    throw InterfaceError(Text::CycleOutOfRange, std::string(text));
  }
  return value;
}
