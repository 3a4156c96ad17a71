#pragma once

#include "ports/FrontWindow.h"

// The foreground window, as the root owner of whatever window has it: a game's dialog counts
// as the game. The shell's windows (by their class, or the program that shows them) and this
// program's own count as none.
class Win32FrontWindow : public FrontWindow {
 public:
  Id front() override;
  bool exists(Id window) override;
  bool runsAboveUs(Id window) override;
};
