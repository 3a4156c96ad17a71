#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "ui/OptionMenu.h"

// The options at the end of a window's system menu, after a separator, and last the item that
// opens the details dialog.

void AddOptionsToSystemMenu(HWND window, const std::vector<OptionMenuItem>& items,
                            bool detailsEnabled);
// Ticks and greys the items as they stand now (a run may have started since the last time).
void UpdateOptionItems(HMENU menu, const std::vector<OptionMenuItem>& items, bool detailsEnabled);
// The option a WM_SYSCOMMAND chose, if it is one of these items.
std::optional<Option> ChosenOption(WPARAM command);
// Whether a WM_SYSCOMMAND chose the details item.
bool ChoseDetails(WPARAM command);
