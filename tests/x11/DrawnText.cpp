/*
 * Checks drawn text by comparing two widths: the one FLTK measures for the string, and the columns
 * its dark pixels span in a window. Draws joins the two, taking the first from TextWidth and the
 * second from InkIn, which scans an image of the box.
 */
#include "DrawnText.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>

#include "X11Driver.h"
#include "ui/fltk/FltkJapaneseFont.h"

std::vector<int> TextWidths(const std::vector<Measured>& texts) {
  // Set up once, on the first call: FLTK needs an open display before it can measure.
  static const Fl_Font font = [] {
    fl_open_display();
    return InstallJapaneseFont();
  }();
  std::vector<int> widths;
  for (const Measured& measured : texts) {
    fl_font(font, measured.characterHeight);
    widths.push_back(static_cast<int>(std::lround(fl_width(measured.text.c_str()))));
  }
  return widths;
}

int TextWidth(const std::string& text, int characterHeight) {
  return TextWidths({{text, characterHeight}}).front();
}

bool Draws(Window window, const layout::Box& box, const std::string& text, int fontHeight) {
  const int expected = TextWidth(text, fontHeight);
  const int drawn = InkIn(window, box).width();
  // For an expected 50, 46 to 50 pass.
  return drawn >= expected - 4 && drawn <= expected;
}

Ink InkIn(Window window, const layout::Box& box) {
  Ink ink;
  XImage* image = XGetImage(g_display, window, box.left, box.top, static_cast<unsigned>(box.width),
                            static_cast<unsigned>(box.height), AllPlanes, ZPixmap);
  if (!image) return ink;
  ink.left = box.width;
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      if (((pixel >> 16) & 0xFF) < 0x80 && ((pixel >> 8) & 0xFF) < 0x80 && (pixel & 0xFF) < 0x80) {
        ++ink.pixels;
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
      }
    }
  }
  XDestroyImage(image);
  // Without ink, left 0 and right -1 make width() 0, not minus the box's width.
  if (!ink.pixels) ink.left = 0;
  return ink;
}
