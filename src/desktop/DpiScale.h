#pragma once

#include <optional>
#include <string_view>

inline constexpr int kDesignDpi = 96;

// Pixels of the layout, which is drawn at 96 dots per inch, at the screen's resolution,
// rounded half away from zero as the Windows program's MulDiv rounds them.
int ScaleForDpi(int pixels, int dpi);

// The desktop's resolution from the X resource database (its text, as xrdb keeps it):
// the value of Xft.dpi, rounded; nothing where it is unset or not a positive number.
std::optional<int> XftDpi(std::string_view resources);
