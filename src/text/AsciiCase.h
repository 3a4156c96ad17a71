#pragma once

#include <algorithm>
#include <string_view>

// An ASCII capital letter as its small letter; every other byte as it is (a byte of a UTF-8
// sequence is never an ASCII letter).
constexpr char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether two texts are equal with ASCII letters compared without regard to case; every other
// byte compares exactly.
inline bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerAscii(x) == LowerAscii(y);
         });
}
