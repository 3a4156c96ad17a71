#pragma once

#include <cstdint>
#include <vector>

#include "ports/RunState.h"
#include "ports/TrayIcon.h"

// The sizes a notification area asks for, from a small icon at 96 dpi to one at 2x and more.
inline constexpr int kTrayIconSizes[] = {16, 20, 22, 24, 32, 48, 64};

// The icon of a state: Keyhammer's picture, with its key face and indicator bar in the colours
// of the window's run indicator (lit: 0xRRGGBB). Paused: a white face, a grey bar, nothing
// striking it; running: the face lit, the bar darker, the strokes of the key being hit; waiting
// (a run is on, but nothing is pressed): a white face, the bar and the strokes lit.
IconPicture DrawTrayPicture(RunState state, int size, std::uint32_t lit);
std::vector<IconPicture> TrayPictures(RunState state, std::uint32_t lit);
