#pragma once

#include <string>

#include "engine/RunDisplay.h"

// What the window's run shows: its caption, status and indicator; and how often any run told
// that it changed.
struct FakeRunDisplay : RunDisplay {
  void setCaption(const std::string& text) override { caption = text; }
  void setStatusText(const std::string& text) override { status = text; }
  void setIndicatorLit(bool on) override { lit = on; }
  void runStateChanged() override { ++changes; }
  void setKeysDropped(bool dropped) override { keysDropped = dropped; }

  std::string caption;
  std::string status;
  bool lit = false;
  int changes = 0;
  bool keysDropped = false;
};
