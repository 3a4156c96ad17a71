// The integer reading rule on arbitrary text: never crashes, and a value it accepts in decimal
// reads back from its own decimal form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "settings/IntegerText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const auto value = ParseInteger(text);
  if (value && ParseInteger(std::to_string(*value)) != value) std::abort();
  if (IniIntegerValue(text, 80) != value.value_or(80)) std::abort();
  return 0;
}
