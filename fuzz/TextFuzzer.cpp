// Window titles and patterns from arbitrary bytes (a title is whatever another program sets):
// the matcher never crashes or runs away, and its plain cases hold; the UTF-16 conversion of
// the Windows calls never crashes, and what it gives back converts to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "text/Utf16.h"
#include "text/Wildcard.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // The pattern, then the text after the first null.
  const std::size_t split = input.find('\0');
  const std::string pattern = input.substr(0, split);
  const std::string text = split == std::string::npos ? input : input.substr(split + 1);
  MatchesWildcard(pattern, text);
  if (!MatchesWildcard("*", text)) std::abort();
  if (pattern.find_first_of("*?") == std::string::npos && !MatchesWildcard(pattern, pattern)) {
    std::abort();
  }
  const std::string once = Utf8FromUtf16(Utf16FromUtf8(input));
  if (Utf8FromUtf16(Utf16FromUtf8(once)) != once) std::abort();
  return 0;
}
