#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "text/Catalogue.h"

// Raised when a text that must be an integer is not one.
class IntegerConversionError : public InterfaceError {
 public:
  explicit IntegerConversionError(std::string_view text)
      : InterfaceError(Text::NotAnInteger, std::string(text)) {}
};

// A signed 32-bit integer from text: leading spaces skipped, then either decimal digits with an
// optional sign within the signed range, or a hexadecimal prefix ("$", "x", "X", "0x", "0X")
// and up to 32 bits of hexadecimal digits taken as the bits of a signed value. Nothing may
// follow the digits.
std::optional<std::int32_t> ParseInteger(std::string_view text);

// ParseInteger, or IntegerConversionError.
std::int32_t StrToInt(std::string_view text);

// A value read from the settings file; text that is not an integer gives the default.
std::int32_t IniIntegerValue(std::string_view text, std::int32_t defaultValue);

// True when every byte is an ASCII digit; true for the empty text.
bool IsDigitsOnly(std::string_view text);
