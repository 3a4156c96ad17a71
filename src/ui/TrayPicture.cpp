/*
 * Draws the icon by choosing the picture's colours and strokes from the run's state and handing
 * them to the Keyhammer drawing, once for each size.
 */
#include "ui/TrayPicture.h"

#include "ui/KeyhammerPicture.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kGrey = 0x707070;

// The colour at 5/8 of its brightness: a bar that stands out from the lit face.
std::uint32_t Darker(std::uint32_t rgb) {
  std::uint32_t out = 0;
  // Each channel is scaled on its own, multiplied before it is divided so that little is lost:
  // 0xFF becomes 255 * 5 / 8 = 159.
  for (int shift : {0, 8, 16}) out |= (((rgb >> shift) & 0xFF) * 5 / 8) << shift;
  return out;
}

PictureColours ColoursOf(RunState state, std::uint32_t lit) {
  switch (state) {
    case RunState::Running:
      return {lit, Darker(lit), PictureColours{}.strokes, true};
    case RunState::Waiting:
      return {kWhite, lit, lit, true};
    case RunState::Paused:
      break;
  }
  return {kWhite, kGrey, kGrey, false};
}

}  // namespace

IconPicture DrawTrayPicture(RunState state, int size, std::uint32_t lit) {
  // The mask drops bits above the colour's 24.
  return DrawKeyhammer(size, ColoursOf(state, lit & kWhite));
}

std::vector<IconPicture> TrayPictures(RunState state, std::uint32_t lit) {
  std::vector<IconPicture> pictures;
  for (int size : kTrayIconSizes) pictures.push_back(DrawTrayPicture(state, size, lit));
  return pictures;
}
