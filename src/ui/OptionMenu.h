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

// Whether the menu lets the option change now. Where every key event is a physical key's
// already, scan codes always go with it: that option never changes.
bool OptionMayChange(Option option, bool running, bool physicalKeys);

// The options in menu order, ticked as they stand; where keys are physical, scan codes show
// ticked.
std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            bool physicalKeys);
