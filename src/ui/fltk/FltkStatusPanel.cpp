/*
 * Draws a captioned panel with an indicator bar over it. The setters store the new state and ask
 * for a redraw; draw() paints the box and caption first, because the bar is combined with the
 * pixels already there.
 */
#include "ui/fltk/FltkStatusPanel.h"

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include "ui/MainWindowLayout.h"
#include "ui/fltk/FltkX11.h"

FltkStatusPanel::FltkStatusPanel(int x, int y, int width, int height, layout::Box bar)
    : Fl_Box(FL_THIN_UP_BOX, x, y, width, height, nullptr), bar_(bar) {
  align(FL_ALIGN_CENTER | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
}

void FltkStatusPanel::setCaption(const std::string& text) {
  copy_label(text.c_str());
  redraw();
}

void FltkStatusPanel::setLit(bool lit) {
  if (lit == lit_) return;
  lit_ = lit;
  redraw();
}

std::uint32_t FltkStatusPanel::litColour() const {
  unsigned char red, green, blue;
  Fl::get_color(FL_SELECTION_COLOR, red, green, blue);
  // Packed as 0xRRGGBB: red 0x12, green 0x34, blue 0x56 give 0x123456.
  return (std::uint32_t{red} << 16) | (std::uint32_t{green} << 8) | blue;
}

void FltkStatusPanel::draw() {
  Fl_Box::draw();
  const layout::Box& bar = bar_;
  fl_push_clip(x(), y(), w(), h());
  // Not-xor: a white fill leaves the panel's face showing, a lit one shows the bar.
  fltk_x11::DrawNotXor(true);
  fl_color(lit_ ? FL_SELECTION_COLOR : FL_WHITE);
  fl_rectf(x() + bar.left, y() + bar.top, bar.width, bar.height);
  fl_color(FL_SELECTION_COLOR);
  fl_rect(x() + bar.left, y() + bar.top, bar.width, bar.height);
  // Left on, the mode would also combine whatever is drawn next.
  fltk_x11::DrawNotXor(false);
  fl_pop_clip();
}
