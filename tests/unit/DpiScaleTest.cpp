/*
 * Pins two functions with tables of cases: one scales a pixel length from 96 dpi, the other reads
 * a dpi out of X resource text.
 */
#include <gtest/gtest.h>

#include "desktop/DpiScale.h"

namespace {

TEST(DpiScaleTest, RoundsHalfAwayFromZeroAsWindowsDoes) {
  struct Row {
    int pixels, dpi, scaled;
  };
  // 297 at 144 dpi is 445.5 and gives 446; -3 is -4.5 and gives -5, where rounding half up would
  // give -4.
  const Row rows[] = {{297, 192, 594}, {73, 192, 146}, {297, 144, 446}, {73, 144, 110},
                      {101, 120, 126}, {-4, 144, -6},  {-3, 144, -5},   {12, 96, 12},
                      {15, 144, 23},   {0, 288, 0}};
  for (const Row& row : rows) {
    EXPECT_EQ(ScaleForDpi(row.pixels, row.dpi), row.scaled) << row.pixels << " at " << row.dpi;
  }
}

TEST(DpiScaleTest, ReadsXftDpiFromTheResourceDatabase) {
  struct Row {
    const char* resources;
    std::optional<int> dpi;
  };
  // The last of two entries wins; trailing text refuses a value.
  const Row rows[] = {
      {"", std::nullopt},
      {"Xft.dpi:\t192\n", 192},
      {"Xcursor.size:\t24\nXft.dpi:\t144.0\nXft.antialias:\t1\n", 144},
      {"Xft.dpi: 120", 120},
      {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t0\n", std::nullopt},
      {"Xft.dpi:\t-96\n", std::nullopt},
      {"Xft.dpi:\t192 dpi\n", std::nullopt},
      {"XXft.dpi:\t192\n", std::nullopt},
  };
  for (const Row& row : rows) EXPECT_EQ(XftDpi(row.resources), row.dpi) << row.resources;
}

}  // namespace
