#pragma once

#include <string>
#include <string_view>

#include "text/Utf16.h"

// The Windows calls' wide texts (a wchar_t there is a UTF-16 unit) from and to the UTF-8 the
// rest of the program speaks; for the Windows program's platform and window layers alike.

inline std::wstring Widen(std::string_view text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return {wide.begin(), wide.end()};
}

inline std::string Narrow(std::wstring_view text) {
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}
