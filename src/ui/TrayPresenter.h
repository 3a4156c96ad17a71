#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ports/RunState.h"
#include "ports/TrayIcon.h"

// What the notification icon shows, drawn again only where it changed: a run's presses and
// releases change nothing the icon shows, and a host redraws nothing then.
class TrayPresenter {
 public:
  explicit TrayPresenter(TrayIcon& tray) : tray_(tray) {}

  // The state, the tip, and the run indicator's lit colour (0xRRGGBB) it is drawn in.
  struct Look {
    RunState state = RunState::Paused;
    std::string tip;
    std::uint32_t lit = 0;
    bool operator==(const Look&) const = default;
  };
  void show(const Look& look);
  void hide();

 private:
  TrayIcon& tray_;
  std::optional<Look> shown_;
};

// The icon's tip: the window's caption, with the per-program profile in force on a second line,
// then a line for each binding that runs, by its name.
std::string TrayTip(const std::string& caption, const std::string& profile,
                    const std::vector<std::string>& bindings = {});
