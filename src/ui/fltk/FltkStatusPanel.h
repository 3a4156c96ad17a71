#pragma once

#include <FL/Fl_Box.H>

#include "ui/Controls.h"
#include "ui/MainWindowLayout.h"

// The status panel: a 1 px raised outer bevel, its caption centred, and the indicator bar drawn
// over it as a rectangle in not-xor mode, clipped to the panel.
class FltkStatusPanel : public Fl_Box, public Captioned, public Indicator {
 public:
  // The indicator bar in the panel's coordinates.
  FltkStatusPanel(int x, int y, int width, int height, layout::Box bar);

  std::string caption() const override { return label() ? label() : ""; }
  void setCaption(const std::string& text) override;
  void setLit(bool lit) override;
  std::uint32_t litColour() const override;

 protected:
  void draw() override;

 private:
  layout::Box bar_;
  bool lit_ = false;
};
