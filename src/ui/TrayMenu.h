#pragma once

#include <vector>

#include "ports/RunState.h"
#include "ports/TrayIcon.h"
#include "settings/Options.h"
#include "ui/OptionMenu.h"

// What a line of the notification icon's menu does.
enum class TrayCommand { Toggle, Option, ShowWindow, Exit, Separator };

struct TrayMenuItem {
  TrayCommand command;
  Option option = Option::End;  // for TrayCommand::Option
  TrayMenuEntry entry;          // its command names the two above
  bool operator==(const TrayMenuItem&) const = default;
};

// The icon's menu: the run switched on or off (not while the settings are edited, when the
// check key is ignored too), the options as the window's menu has them, the window, the exit.
std::vector<TrayMenuItem> TrayMenuItems(RunState state, bool editing,
                                        const std::vector<OptionMenuItem>& options,
                                        Language language);
std::vector<TrayMenuEntry> EntriesOf(const std::vector<TrayMenuItem>& items);
// The line of the menu that a chosen entry's command names; none where it names no line of
// this menu.
const TrayMenuItem* ItemOfCommand(const std::vector<TrayMenuItem>& items, int command);
