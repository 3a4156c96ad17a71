// The program's icon file, read back as Windows reads an .ico.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ui/IconFile.h"
#include "ui/KeyhammerPicture.h"

namespace {

std::uint32_t Read(const std::string& bytes, std::size_t at, int length) {
  std::uint32_t value = 0;
  for (int i = length; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

TEST(IconFile, EveryPictureIsThereAsABitmapWithItsMask) {
  const IconPicture small{2, {0xFF112233, 0x00000000, 0x80445566, 0xFFFFFFFF}};
  const IconPicture large = DrawKeyhammer(256);
  const std::string file = IconFile({small, large});
  ASSERT_GE(file.size(), 6u + 32u);
  EXPECT_EQ(Read(file, 0, 2), 0u);
  EXPECT_EQ(Read(file, 2, 2), 1u) << "an icon";
  EXPECT_EQ(Read(file, 4, 2), 2u);
  // The directory: sizes (256 as 0), 32 bits per pixel, where each image is and how long.
  EXPECT_EQ(Read(file, 6, 1), 2u);
  EXPECT_EQ(Read(file, 22, 1), 0u);
  EXPECT_EQ(Read(file, 6 + 6, 2), 32u);
  const std::uint32_t smallLength = Read(file, 6 + 8, 4), smallAt = Read(file, 6 + 12, 4);
  const std::uint32_t largeLength = Read(file, 22 + 8, 4), largeAt = Read(file, 22 + 12, 4);
  EXPECT_EQ(smallAt, 38u);
  EXPECT_EQ(largeAt, smallAt + smallLength);
  EXPECT_EQ(file.size(), largeAt + largeLength);
  // 2 x 2: the header, 4 pixels, 2 mask rows of 4 bytes.
  EXPECT_EQ(smallLength, 40u + 16u + 8u);
  EXPECT_EQ(largeLength, 40u + 256u * 256u * 4u + 256u * 32u);
  EXPECT_EQ(Read(file, smallAt + 8, 4), 4u) << "the height counts the mask's rows too";
  // Rows bottom up, in BGRA: the first pixel is the bottom row's left one.
  EXPECT_EQ(Read(file, smallAt + 40, 4), 0x80445566u);
  EXPECT_EQ(Read(file, smallAt + 48, 4), 0xFF112233u);
  // The mask marks the see-through pixel (top row, right) only.
  EXPECT_EQ(Read(file, smallAt + 56, 1), 0x00u);
  EXPECT_EQ(Read(file, smallAt + 60, 1), 0x40u);
}

}  // namespace
