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

// What the system settles for some options, whatever their setting.
struct SystemFacts {
  // Every key event is a physical key's already: scan codes always go with it.
  bool physicalKeys = false;
  // The system cannot tell of its key events: the check key is polled.
  bool noKeyEvents = false;
};

// Whether the menu lets the option change now; an option the system settles never changes.
bool OptionMayChange(Option option, bool running, const SystemFacts& facts);

// The options as they act: as set, but for what the system settles.
Options EffectiveOptions(const Options& options, const SystemFacts& facts);

// The options in menu order, ticked as they act.
std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            const SystemFacts& facts);
