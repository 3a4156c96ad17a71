#pragma once

#include <cstdint>

#include "ports/TrayIcon.h"

// Keyhammer's picture, as the program's icon and the desktop entry's SVG show it: a key cap
// seen from above, its white face with the run indicator's bar on the left, and three strokes
// above it, the key being hit. The colours (0xRRGGBB) are the parts a state may change.
struct PictureColours {
  std::uint32_t face = 0xFFFFFF;
  std::uint32_t bar = 0x0A246A;
  std::uint32_t strokes = 0xC00000;
  bool strokesShown = true;
};

// The picture at any size, drawn from its design (64 units square) with each pixel the mean of
// 4 x 4 samples, so that small sizes keep the shapes' edges; see-through around the key.
IconPicture DrawKeyhammer(int size, const PictureColours& colours = {});

// Where the design's parts are, in its 64 units: for a test to find them at any size.
inline constexpr int kFaceCentre[2] = {32, 34};
inline constexpr int kBarCentre[2] = {20, 34};
