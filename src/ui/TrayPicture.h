#pragma once

#include <cstdint>
#include <vector>

#include "engine/RemoteControl.h"
#include "platform/TrayIcon.h"

// The sizes a notification area asks for, from a small icon at 96 dpi to one at 2x and more.
inline constexpr int kTrayIconSizes[] = {16, 20, 22, 24, 32, 48, 64};

// The icon of a state, in the colours of the window's run indicator (lit: 0xRRGGBB): paused,
// white in a thin grey frame; running, filled with the lit colour; waiting, white in a thick
// frame of the lit colour (a run is on, but nothing is pressed).
IconPicture DrawTrayPicture(RunState state, int size, std::uint32_t lit);
std::vector<IconPicture> TrayPictures(RunState state, std::uint32_t lit);
