/*
 * Converts between UTF-8 and UTF-16 by way of single code points. UTF-8 is decoded one sequence at
 * a time, and code points from 0x10000 up become surrogate pairs in UTF-16. Both directions put
 * U+FFFD in place of malformed input instead of failing, so the result is well formed whatever
 * comes in.
 */
#include "text/Utf16.h"

#include <cstdint>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point that starts at `at`, and moves `at` past it.
char32_t NextCodePoint(std::string_view text, std::size_t& at) {
  // Reads without a bounds check, so `at` must be below text.size().
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  // 0xC0 and 0xC1 could only begin overlong forms, so they are refused together with stray
  // continuation bytes.
  const int extra = lead >= 0xF0 && lead <= 0xF4 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC2 ? 1 : -1;
  // Bytes above 0xF4 leave the line above with extra 2; the second test is what refuses them.
  if (extra < 0 || lead > 0xF4) return kReplacement;
  // Keeps the payload bits of the lead: 0xE3 has extra 2, the mask is 0x0F and 3 remains.
  char32_t point = lead & (0x3F >> extra);
  for (int i = 0; i < extra; ++i) {
    if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xC0) != 0x80) {
      // The byte that broke the sequence is not consumed, so decoding resumes with it: E3 81 41
      // gives U+FFFD, then "A".
      return kReplacement;
    }
    point = (point << 6) | (static_cast<unsigned char>(text[at++]) & 0x3F);
  }
  // Overlong forms, surrogates and points beyond Unicode are no characters.
  const char32_t least[] = {0, 0x80, 0x800, 0x10000};
  if (point < least[extra] || (point >= 0xD800 && point <= 0xDFFF) || point > 0x10FFFF) {
    return kReplacement;
  }
  return point;
}

void AppendUtf8(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  for (std::size_t at = 0; at < text.size();) {
    const char32_t point = NextCodePoint(text, at);
    if (point < 0x10000) {
      out += static_cast<char16_t>(point);
    } else {
      // U+1F600 less 0x10000 is 0xF600: the upper ten bits give 0xD83D, the lower ten 0xDE00.
      out += static_cast<char16_t>(0xD800 + ((point - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((point - 0x10000) & 0x3FF));
    }
  }
  return out;
}

std::string ValidUtf8(std::string_view text) {
  return Utf8FromUtf16(Utf16FromUtf8(text));
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    // A high surrogate counts only with a low one right after it; `++i` below then steps over that
    // second unit.
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (text[++i] - 0xDC00));
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}
