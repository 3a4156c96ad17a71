// Key names from arbitrary bytes (invalid UTF-8 included): never crashes, and a text that names
// a key is that key's name but for ASCII case.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "keys/KeyNames.h"

namespace {
char Lower(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::uint8_t code = KeyNameToCode(text);
  if (code == UnknownKeyCode) return 0;
  const std::string name = KeyCodeToName(code);
  if (name.size() != text.size()) std::abort();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (Lower(name[i]) != Lower(text[i])) std::abort();
  }
  return 0;
}
