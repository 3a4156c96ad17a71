#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "ui/OptionMenu.h"

// The window's menu (the options, the details dialog and the per-program settings) at the end
// of its system menu, after a separator; each item's command is what it does.

void AddOptionsToSystemMenu(HWND window, const std::vector<WindowMenuItem>& items);
// Words, ticks and greys the items as they stand now (a run may have started since the last
// time; the language may have changed).
void UpdateOptionItems(HMENU menu, const std::vector<WindowMenuItem>& items);
// The item a WM_SYSCOMMAND chose, if it is one of these.
std::optional<WindowMenuItem> ChosenItem(WPARAM command, const std::vector<WindowMenuItem>& items);
