#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// An integer setting from the desktop's XSETTINGS data (the _XSETTINGS_SETTINGS property of
// the settings manager), such as "Net/DoubleClickTime". Nothing when the data lacks it, holds
// it with another type, or is malformed.
std::optional<std::int32_t> XSettingsInteger(std::string_view data, std::string_view name);
