#include "ui/TrayPicture.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x707070;

// The colour at 5/8 of its brightness: a frame that stands out from the fill.
std::uint32_t Darker(std::uint32_t rgb) {
  std::uint32_t out = 0;
  for (int shift : {0, 8, 16}) out |= (((rgb >> shift) & 0xFF) * 5 / 8) << shift;
  return out;
}

}  // namespace

IconPicture DrawTrayPicture(RunState state, int size, std::uint32_t lit) {
  lit &= kWhite;
  const int margin = size / 8;
  const int thin = std::max(1, size / 16);
  const int thick = std::max(2, size / 8);
  std::uint32_t fill = kWhite;
  std::uint32_t frame = kGrey;
  int width = thin;
  switch (state) {
    case RunState::Paused:
      break;
    case RunState::Running:
      fill = lit;
      frame = Darker(lit);
      break;
    case RunState::Waiting:
      frame = lit;
      width = thick;
      break;
  }
  IconPicture picture{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0)};
  const int low = margin;
  const int high = size - margin;  // one past the square
  for (int y = low; y < high; ++y) {
    for (int x = low; x < high; ++x) {
      const int edge = std::min({x - low, y - low, high - 1 - x, high - 1 - y});
      picture.pixels[static_cast<std::size_t>(y) * size + x] =
          kOpaque | (edge < width ? frame : fill);
    }
  }
  return picture;
}

std::vector<IconPicture> TrayPictures(RunState state, std::uint32_t lit) {
  std::vector<IconPicture> pictures;
  for (int size : kTrayIconSizes) pictures.push_back(DrawTrayPicture(state, size, lit));
  return pictures;
}
