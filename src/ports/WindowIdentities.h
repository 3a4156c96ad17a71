#pragma once

#include <string>
#include <vector>

#include "ports/FrontWindow.h"

// What names a top-level window's program, for choosing a per-program profile.
struct WindowIdentity {
  std::string program;               // the program's file name, without its folder
  std::vector<std::string> classes;  // the window's class (on X11, both parts of WM_CLASS)
  std::string title;
  bool operator==(const WindowIdentity&) const = default;
};

// Reads what names a window; empty texts for what cannot be read.
class WindowIdentities {
 public:
  virtual ~WindowIdentities() = default;
  virtual WindowIdentity identify(FrontWindow::Id window) = 0;
};
