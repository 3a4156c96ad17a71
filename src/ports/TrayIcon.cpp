/*
 * Picks the best match by size in one pass over the pictures, and resamples it only when its size
 * differs from the one asked for.
 */
#include "ports/TrayIcon.h"

IconPicture PictureOfSize(const std::vector<IconPicture>& pictures, int size) {
  const IconPicture* chosen = nullptr;
  for (const IconPicture& picture : pictures) {
    const bool fits = picture.size >= size;
    if (!chosen || (fits && (chosen->size < size || picture.size < chosen->size)) ||
        (!fits && chosen->size < size && picture.size > chosen->size)) {
      chosen = &picture;
    }
  }
  if (!chosen || size <= 0) return {};
  if (chosen->size == size) return *chosen;
  // Nearest pixel: the pictures are flat colours with straight edges.
  IconPicture scaled{size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size)};
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Rounding down keeps the index below chosen->size: with 32 scaled to 16, x = 15 reads
      // column 30.
      const int fromX = x * chosen->size / size;
      const int fromY = y * chosen->size / size;
      scaled.pixels[static_cast<std::size_t>(y) * size + x] =
          chosen->pixels[static_cast<std::size_t>(fromY) * chosen->size + fromX];
    }
  }
  return scaled;
}
