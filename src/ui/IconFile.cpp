#include "ui/IconFile.h"

#include <cstdint>

namespace {

void Append16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

void Append32(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out += static_cast<char>((value >> shift) & 0xFF);
}

// One picture as the icon format keeps it: a bitmap header that counts the colour rows and the
// mask's rows together (twice the height), the colour rows bottom up in BGRA, then the mask's
// rows, each padded to 4 bytes.
std::string Image(const IconPicture& picture) {
  const auto size = static_cast<std::uint32_t>(picture.size);
  const std::uint32_t maskRow = (size + 31) / 32 * 4;
  std::string out;
  Append32(out, 40);
  Append32(out, size);
  Append32(out, size * 2);
  Append16(out, 1);   // planes
  Append16(out, 32);  // bits per pixel
  Append32(out, 0);   // uncompressed
  Append32(out, size * size * 4 + maskRow * size);
  for (int i = 0; i < 4; ++i) Append32(out, 0);
  for (std::uint32_t row = size; row-- > 0;) {
    for (std::uint32_t x = 0; x < size; ++x) Append32(out, picture.pixels[row * size + x]);
  }
  for (std::uint32_t row = size; row-- > 0;) {
    std::string bits(maskRow, '\0');
    for (std::uint32_t x = 0; x < size; ++x) {
      if ((picture.pixels[row * size + x] >> 24) == 0) {
        bits[x / 8] = static_cast<char>(bits[x / 8] | (0x80 >> (x % 8)));
      }
    }
    out += bits;
  }
  return out;
}

}  // namespace

std::string IconFile(const std::vector<IconPicture>& pictures) {
  std::string header;
  Append16(header, 0);
  Append16(header, 1);  // an icon, not a cursor
  Append16(header, static_cast<std::uint16_t>(pictures.size()));
  std::string images;
  auto offset = static_cast<std::uint32_t>(6 + 16 * pictures.size());
  for (const IconPicture& picture : pictures) {
    const std::string image = Image(picture);
    // A size of 256 is written as 0.
    header += static_cast<char>(picture.size >= 256 ? 0 : picture.size);
    header += static_cast<char>(picture.size >= 256 ? 0 : picture.size);
    header += '\0';  // no palette
    header += '\0';
    Append16(header, 1);
    Append16(header, 32);
    Append32(header, static_cast<std::uint32_t>(image.size()));
    Append32(header, offset);
    offset += static_cast<std::uint32_t>(image.size());
    images += image;
  }
  return header + images;
}
