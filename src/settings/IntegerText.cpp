/*
 * Turns text into signed 32-bit integers, passing failure up as an empty optional. ParseInteger
 * picks the hexadecimal or decimal reader by prefix; StrToInt and IniIntegerValue only decide what
 * a failure becomes, an exception or a default.
 */
#include "settings/IntegerText.h"

#include <algorithm>

namespace {

int HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : digits) {
    const int digit = HexDigitValue(c);
    if (digit < 0) return std::nullopt;
    // The limit is tested after each digit, so value enters this step at no more than 0xFFFFFFFF
    // and cannot overflow 64 bits, however long the text. "FFFFFFFF" passes and ends as -1.
    value = value * 16 + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  // The negative side reaches one further: "-2147483648" reads, "2147483648" does not.
  const std::int64_t limit = negative ? 2147483648LL : 2147483647LL;
  std::int64_t value = 0;
  for (char c : text) {
    if (!IsDigit(c)) return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > limit) return std::nullopt;
  }
  return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::optional<std::int32_t> ParseInteger(std::string_view text) {
  // Where the text is empty or all spaces the search gives npos; the min then removes just what is
  // there, and ParseDecimal refuses the empty rest.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return ParseHex(text.substr(1));
  }
  if (text.starts_with("0x") || text.starts_with("0X")) return ParseHex(text.substr(2));
  return ParseDecimal(text);
}

std::int32_t StrToInt(std::string_view text) {
  const auto value = ParseInteger(text);
  if (!value) throw IntegerConversionError(text);
  return *value;
}

std::int32_t IniIntegerValue(std::string_view text, std::int32_t defaultValue) {
  return ParseInteger(text).value_or(defaultValue);
}

bool IsDigitsOnly(std::string_view text) {
  return std::all_of(text.begin(), text.end(), IsDigit);
}
