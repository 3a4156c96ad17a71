#include "text/Wildcard.h"

#include <cstddef>

#include "text/AsciiCase.h"

namespace {

// The length in bytes of the character that starts at `at`: a UTF-8 lead byte's sequence,
// cut short where the text ends or a byte is not a continuation.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  std::size_t taken = 1;
  while (taken < length && at + taken < text.size() &&
         (static_cast<unsigned char>(text[at + taken]) & 0xC0) == 0x80) {
    ++taken;
  }
  return taken;
}

}  // namespace

// Greedy with one point to come back to: the last `*` and where its run ended. Linear in the
// product of the lengths at worst, with no recursion, whatever the pattern.
bool MatchesWildcard(std::string_view pattern, std::string_view text) {
  std::size_t p = 0, t = 0;
  std::size_t starAt = std::string_view::npos, starText = 0;
  while (t < text.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      starAt = p++;
      starText = t;
    } else if (p < pattern.size() && pattern[p] == '?') {
      ++p;
      t += CharacterLength(text, t);
    } else if (p < pattern.size() && LowerAscii(pattern[p]) == LowerAscii(text[t])) {
      ++p;
      ++t;
    } else if (starAt != std::string_view::npos) {
      p = starAt + 1;
      starText += CharacterLength(text, starText);
      t = starText;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}
