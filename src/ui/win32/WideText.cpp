/*
 * Converts between UTF-8 and Win32 wide strings by way of std::u16string, copied unit by unit, so
 * surrogate pairs stay two units.
 */
#include "ui/win32/WideText.h"

#include "text/Utf16.h"

// wchar_t is a UTF-16 unit on Windows.
static_assert(sizeof(wchar_t) == sizeof(char16_t));

std::wstring Widen(const std::string& text) {
  const std::u16string wide = Utf16FromUtf8(text);
  return {wide.begin(), wide.end()};
}

std::string Narrow(const std::wstring& text) {
  return Utf8FromUtf16(std::u16string(text.begin(), text.end()));
}
