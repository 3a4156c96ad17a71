#include "ui/KeyhammerPicture.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

constexpr double kUnits = 64;
constexpr int kSamples = 4;  // per side of a pixel
constexpr std::uint32_t kCap = 0xD4D0C8;
constexpr std::uint32_t kOutline = 0x404040;

// A rectangle with rounded corners, filled and outlined (the outline centred on its edge).
struct RoundedBox {
  double left, top, right, bottom, radius;
  double outline;
};

// How far inside the box a point is (negative outside), measured to its rounded edge.
double Inside(const RoundedBox& box, double x, double y) {
  const double cx = std::clamp(x, box.left + box.radius, box.right - box.radius);
  const double cy = std::clamp(y, box.top + box.radius, box.bottom - box.radius);
  if (cx == x || cy == y) {
    return std::min({x - box.left, box.right - x, y - box.top, box.bottom - y});
  }
  return box.radius - std::hypot(x - cx, y - cy);
}

// A stroke with round ends, from (x0, y0) to (x1, y1).
bool OnStroke(double x, double y, double x0, double y0, double x1, double y1, double width) {
  const double dx = x1 - x0, dy = y1 - y0;
  const double t = std::clamp(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy)) <= width / 2;
}

// The colour of the design at a point, or nothing where it is see-through. Later parts lie over
// earlier ones.
std::optional<std::uint32_t> ColourAt(double x, double y, const PictureColours& colours) {
  static constexpr RoundedBox kKey{6, 14, 58, 58, 8, 2};
  static constexpr RoundedBox kFace{14, 20, 50, 48, 4, 2};
  std::optional<std::uint32_t> colour;
  if (const double depth = Inside(kKey, x, y); depth >= -kKey.outline / 2) {
    colour = depth < kKey.outline / 2 ? kOutline : kCap;
  }
  if (const double depth = Inside(kFace, x, y); depth >= -kFace.outline / 2) {
    colour = depth < kFace.outline / 2 ? kOutline : colours.face;
  }
  if (x >= 16 && x < 24 && y >= 22 && y < 46) colour = colours.bar;
  if (colours.strokesShown) {
    for (const double left : {24.0, 32.0, 40.0}) {
      if (OnStroke(x, y, left, 4, left + 8, 12, 3)) colour = colours.strokes;
    }
  }
  return colour;
}

}  // namespace

IconPicture DrawKeyhammer(int size, const PictureColours& colours) {
  IconPicture picture{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
  const double unitsPerSample = kUnits / (size * kSamples);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      // The samples' colours summed, each channel by its coverage.
      unsigned covered = 0, red = 0, green = 0, blue = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const double x = ((px * kSamples + sx) + 0.5) * unitsPerSample;
          const double y = ((py * kSamples + sy) + 0.5) * unitsPerSample;
          const auto colour = ColourAt(x, y, colours);
          if (!colour) continue;
          ++covered;
          red += (*colour >> 16) & 0xFF;
          green += (*colour >> 8) & 0xFF;
          blue += *colour & 0xFF;
        }
      }
      if (covered == 0) continue;
      const unsigned alpha = covered * 255 / (kSamples * kSamples);
      picture.pixels[static_cast<std::size_t>(py) * size + px] =
          (alpha << 24) | ((red / covered) << 16) | ((green / covered) << 8) | (blue / covered);
    }
  }
  return picture;
}
