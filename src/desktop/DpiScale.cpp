/*
 * Scales design pixels to a screen's DPI and reads that DPI from X resource text.
 */
#include "desktop/DpiScale.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

int ScaleForDpi(int pixels, int dpi) {
  // The product is formed in 64 bits because two ints can overflow 32.
  const std::int64_t product = std::int64_t{pixels} * dpi;
  const std::int64_t half = kDesignDpi / 2;
  // Division truncates toward zero, so negatives are rounded by magnitude, making -n scale to
  // exactly minus what n gives.
  const std::int64_t rounded =
      product >= 0 ? (product + half) / kDesignDpi : -((-product + half) / kDesignDpi);
  return static_cast<int>(rounded);
}

std::optional<int> XftDpi(std::string_view resources) {
  constexpr std::string_view kName = "Xft.dpi:";
  std::optional<int> dpi;
  while (!resources.empty()) {
    const std::size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources = end == std::string_view::npos ? std::string_view() : resources.substr(end + 1);
    if (!line.starts_with(kName)) continue;
    // strtod needs a terminating NUL, which a view does not promise.
    const std::string value(line.substr(kName.size()));
    char* parsedEnd = nullptr;
    const double number = std::strtod(value.c_str(), &parsedEnd);
    const bool onlySpaceAfter =
        value.find_first_not_of(" \t", static_cast<std::size_t>(parsedEnd - value.c_str())) ==
        std::string::npos;
    // The last definition wins, as in the resource database itself.
    if (parsedEnd != value.c_str() && onlySpaceAfter && number >= 1 && number <= 10000) {
      dpi = static_cast<int>(std::lround(number));
    } else {
      // A bad later definition also cancels a good earlier one: "96" followed by "x" gives
      // nothing.
      dpi.reset();
    }
  }
  return dpi;
}
