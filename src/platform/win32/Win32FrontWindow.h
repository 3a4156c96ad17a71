#pragma once

#include "platform/FrontWindow.h"

// The foreground window, as the root owner of whatever window has it: a game's dialog counts
// as the game.
class Win32FrontWindow : public FrontWindow {
 public:
  Id front() override;
  bool exists(Id window) override;
};
