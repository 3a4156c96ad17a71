#pragma once

#include <memory>

#include "guard/KeyGuard.h"

// Release keys and buttons on a connection of their own to the compositor WAYLAND_DISPLAY
// names, through a keyboard of their own; nothing where the compositor cannot be reached or
// does not offer it.
// wlroots' virtual keyboard and pointer, leaving no modifier down.
std::unique_ptr<KeyReleaser> OpenWlrootsKeyReleaser();
// KWin's fake input.
std::unique_ptr<KeyReleaser> OpenKdeKeyReleaser();
