#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <optional>

// An integer the desktop's settings manager publishes (XSETTINGS), such as
// "Net/DoubleClickTime"; nothing when no manager runs or it does not publish the setting.
std::optional<std::int32_t> ReadXSettingsInteger(Display* display, const char* name);
