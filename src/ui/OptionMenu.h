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

// What a line of the window's own menu does: switch an option, or open a dialog.
enum class WindowCommand { Option, Details, Profiles, Bindings };

struct WindowMenuItem {
  WindowCommand command;
  Option option = Option::End;  // for WindowCommand::Option
  std::string text;
  bool checkable = false;
  bool checked = false;
  bool enabled = true;
  bool operator==(const WindowMenuItem&) const = default;
};

// The window's menu: the switches, then, after a line, the details dialog and the per-program
// settings, which a run greys, and the bindings dialog.
std::vector<WindowMenuItem> WindowMenuItems(const std::vector<OptionMenuItem>& options,
                                            bool dialogsEnabled, Language language);
