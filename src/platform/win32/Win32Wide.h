#pragma once

#include <string>
#include <string_view>

#include "text/Utf16.h"

// The system's W calls take UTF-16 (wchar_t on Windows); the core speaks UTF-8.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

inline std::wstring Widen(std::string_view text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return {wide.begin(), wide.end()};
}

inline std::string Narrow(std::wstring_view text) {
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}
