#pragma once

#include <string>
#include <string_view>

// The core's UTF-8 and the UTF-16 of the Windows W API. A sequence that is not UTF-8 (or a lone
// surrogate) becomes U+FFFD, the replacement character.
std::u16string Utf16FromUtf8(std::string_view text);
std::string Utf8FromUtf16(std::u16string_view text);
// The text as UTF-8 that is valid throughout: what is not, U+FFFD.
std::string ValidUtf8(std::string_view text);
