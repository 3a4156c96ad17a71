#pragma once

#include <string>
#include <vector>

#include "settings/Options.h"

// One option as the window's menu shows it.
struct OptionMenuItem {
  Option option;
  std::string text;
  bool checked;
  bool enabled;
  bool operator==(const OptionMenuItem&) const = default;
};

// The four options in menu order. What shapes a run (its keys, its start and stop, its
// window) cannot change during one; staying on top always can. Where every key event is a
// physical key's already, scan codes are always sent: shown ticked, not to be changed.
std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            bool scanCodesAlwaysSent);
