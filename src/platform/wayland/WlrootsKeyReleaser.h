#pragma once

#include <memory>

#include "guard/KeyGuard.h"

// Releases keys and buttons through a virtual keyboard and pointer of its own, on a connection
// to the compositor WAYLAND_DISPLAY names, and leaves no modifier down; nothing where the
// compositor cannot be reached.
std::unique_ptr<KeyReleaser> OpenWlrootsKeyReleaser();
