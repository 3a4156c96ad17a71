/*
 * Sizes a modal box around its measured message, fills it with the icon, the text and an OK
 * button, and runs FLTK's loop until the box is hidden. The layout is worked out in pixels after
 * scaling the 96 dpi constants, so text and box grow together.
 */
#include "ui/fltk/FltkErrorBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

#include "desktop/DpiScale.h"

namespace {

// At 96 dots per inch.
constexpr int kMarginAt96 = 12;
constexpr int kIconSizeAt96 = 32;
constexpr int kButtonWidthAt96 = 75;
constexpr int kButtonHeightAt96 = 23;
constexpr int kFontSizeAt96 = 12;

// The system's error icon: a red disc with a white cross.
class ErrorIcon : public Fl_Widget {
 public:
  ErrorIcon(int x, int y, int size) : Fl_Widget(x, y, size, size) {}

 protected:
  void draw() override {
    fl_color(fl_rgb_color(200, 30, 30));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, std::max(2, w() / 8));
    const int inset = w() * 3 / 10;
    fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
    fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
    // The line style is shared by all FLTK drawing and would carry over to the widgets drawn next.
    fl_line_style(0);
  }
};

}  // namespace

void FltkErrorBox::show(const std::string& text) {
  const int margin = ScaleForDpi(kMarginAt96, dpi_);
  const int iconSize = ScaleForDpi(kIconSizeAt96, dpi_);
  const int buttonWidth = ScaleForDpi(kButtonWidthAt96, dpi_);
  const int buttonHeight = ScaleForDpi(kButtonHeightAt96, dpi_);
  const int fontSize = ScaleForDpi(kFontSizeAt96, dpi_);
  // fl_measure uses the current font, so this must match the label's font and size set below.
  fl_font(font_, fontSize);
  int textWidth = 0, textHeight = 0;
  // The last 0 turns symbols off, so "@" is measured as a plain character, as the escaped label
  // shows it.
  fl_measure(text.c_str(), textWidth, textHeight, 0);
  textWidth += 2;  // the label's own inset
  const int textLeft = margin + iconSize + margin;
  const int contentHeight = std::max(iconSize, textHeight);
  // At 96 dpi, text measuring 200 by 14 gives a width of 56 + 202 + 24 = 282 and a height of 12 +
  // 32 + 12 + 23 + 12 = 91. The second term keeps room for the button under a short message.
  const int width = std::max(textLeft + textWidth + 2 * margin, buttonWidth + 2 * margin);
  const int height = margin + contentHeight + margin + buttonHeight + margin;

  Fl_Window box(width, height, title_.c_str());
  // Widgets made before box.end() become the box's children and are deleted with it.
  new ErrorIcon(margin, margin, iconSize);
  auto* message = new Fl_Box(textLeft, margin, textWidth, contentHeight);
  message->labelfont(font_);
  message->labelsize(fontSize);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  // "@" starts a symbol in an FLTK label; "@@" is the sign itself.
  std::string label;
  for (char c : text) label += c == '@' ? std::string("@@") : std::string(1, c);
  message->copy_label(label.c_str());
  auto* ok = new Fl_Return_Button((width - buttonWidth) / 2, height - margin - buttonHeight,
                                  buttonWidth, buttonHeight, "OK");
  ok->labelsize(fontSize);
  // Hiding the box ends the wait loop below.
  ok->callback([](Fl_Widget* button, void*) { button->window()->hide(); });
  box.end();
  box.set_modal();
  // Over the program's window, where the user is looking.
  if (Fl_Window* main = Fl::first_window()) {
    box.position(main->x() + (main->w() - width) / 2, main->y() + (main->h() - height) / 2);
  }
  box.show();
  ok->take_focus();
  while (box.shown()) Fl::wait();
}
