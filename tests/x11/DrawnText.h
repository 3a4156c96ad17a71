// Text as the Linux program draws it: its width in the program's face, measured with FLTK as the
// program measures it, and the dark pixels a drawn text leaves in a window.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

#include "ui/MainWindowLayout.h"

// The widths of lines of text at these character heights, in the face the program uses.
struct Measured {
  std::string text;
  int characterHeight;
};
std::vector<int> TextWidths(const std::vector<Measured>& texts);
int TextWidth(const std::string& text, int characterHeight);

// The dark (text-coloured) pixels inside a box of a window: how many, and the columns they span.
struct Ink {
  int left = 0;
  int right = -1;
  int pixels = 0;
  int width() const { return right - left + 1; }
};
Ink InkIn(Window window, const layout::Box& box);
// Inside a text field's sunken frame, where its text is drawn.
inline layout::Box InsideFrame(const layout::Box& field) {
  return {field.left + 3, field.top + 3, field.width - 6, field.height - 6};
}
// What a control draws spans the width of this text, give or take the glyphs' side bearings.
bool Draws(Window window, const layout::Box& box, const std::string& text,
           int fontHeight = layout::FontHeight);
