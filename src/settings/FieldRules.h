#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "settings/Options.h"

// A number typed into a field, taken as the window's interval boxes take theirs: nothing where
// the text is not digits only (the value stays as it was); the conversion error where it is
// empty or beyond the integer range.
std::optional<std::int32_t> FieldNumber(std::string_view text);

// An option's number field: as FieldNumber, and its row's refusal where the value is above the
// row's limit.
std::optional<std::uint32_t> OptionField(Option option, std::string_view text);

// A binding's or profile's cycle: as FieldNumber, and a refusal outside kLeastCycle to
// kMostCycle.
std::optional<std::int32_t> CycleField(std::string_view text);
