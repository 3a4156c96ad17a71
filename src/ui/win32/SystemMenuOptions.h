#pragma once

#include <windows.h>

#include <optional>
#include <vector>

#include "ui/OptionMenu.h"

// The options at the end of a window's system menu, after a separator, and last the items that
// open the details dialog and the per-program settings, which a run greys.

void AddOptionsToSystemMenu(HWND window, const std::vector<OptionMenuItem>& items,
                            bool dialogsEnabled, Language language);
// Words, ticks and greys the items as they stand now (a run may have started since the last
// time; the language may have changed).
void UpdateOptionItems(HMENU menu, const std::vector<OptionMenuItem>& items, bool dialogsEnabled,
                       Language language);
// The option a WM_SYSCOMMAND chose, if it is one of these items.
std::optional<Option> ChosenOption(WPARAM command);
// Whether a WM_SYSCOMMAND chose the details item, or the per-program settings item.
bool ChoseDetails(WPARAM command);
bool ChoseProfiles(WPARAM command);
