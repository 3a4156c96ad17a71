#pragma once

#include "ports/WindowIdentities.h"

// A top-level window's program file (QueryFullProcessImageNameW, with the limited query right
// that an elevated game's process grants too), class and title.
class Win32WindowIdentities : public WindowIdentities {
 public:
  WindowIdentity identify(FrontWindow::Id window) override;
};
