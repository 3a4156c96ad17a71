#pragma once

#include <string>

#include "engine/RunDisplay.h"
#include "ui/SessionTexts.h"

// What the window's run shows, and in the window's words (Japanese): its caption, status and
// indicator; and how often any run told that it changed.
struct FakeRunDisplay : RunDisplay {
  void showRun(const RunShown& what) override {
    shown = what;
    caption = RunCaption(what.state, Language::Japanese);
    status = RunStatus(what, Language::Japanese);
  }
  void setIndicatorLit(bool on) override { lit = on; }
  void runStateChanged() override { ++changes; }
  void setKeysDropped(bool dropped) override { keysDropped = dropped; }

  RunShown shown;
  std::string caption;
  std::string status;
  bool lit = false;
  int changes = 0;
  bool keysDropped = false;
};
