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

// The switches in menu order, ticked as they act, enabled where they may change now.
std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            const SystemFacts& facts);
