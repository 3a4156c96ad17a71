#include "DrawnText.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <cmath>

#include <sys/wait.h>
#include <unistd.h>

#include "X11Driver.h"
#include "ui/fltk/JapaneseFont.h"

std::vector<int> TextWidths(const std::vector<Measured>& texts) {
  int pipe[2];
  if (::pipe(pipe) != 0) return {};
  const pid_t measurer = fork();
  if (measurer == 0) {
    close(pipe[0]);
    fl_open_display();
    const Fl_Font font = InstallJapaneseFont();
    for (const Measured& measured : texts) {
      fl_font(font, measured.characterHeight);
      const int width = static_cast<int>(std::lround(fl_width(measured.text.c_str())));
      if (write(pipe[1], &width, sizeof width) != sizeof width) _exit(1);
    }
    _exit(0);
  }
  close(pipe[1]);
  std::vector<int> widths;
  int width = 0;
  while (read(pipe[0], &width, sizeof width) == sizeof width) widths.push_back(width);
  close(pipe[0]);
  if (measurer > 0) waitpid(measurer, nullptr, 0);
  return widths;
}

int TextWidth(const std::string& text, int characterHeight) {
  const std::vector<int> widths = TextWidths({{text, characterHeight}});
  return widths.empty() ? -1 : widths.front();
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
  if (!ink.pixels) ink.left = 0;
  return ink;
}
