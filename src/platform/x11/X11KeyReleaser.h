#pragma once

#include <memory>

#include "guard/KeyGuard.h"

// Releases keys and buttons through XTest on a display connection of its own, opened on the
// display DISPLAY names; nothing where the server cannot be reached.
std::unique_ptr<KeyReleaser> OpenX11KeyReleaser();
