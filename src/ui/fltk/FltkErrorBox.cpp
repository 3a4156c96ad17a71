#include "ui/fltk/FltkErrorBox.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>

namespace {

constexpr int kMargin = 12;
constexpr int kIconSize = 32;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;
constexpr int kFontSize = 12;

// The system's error icon: a red disc with a white cross.
class ErrorIcon : public Fl_Widget {
 public:
  ErrorIcon(int x, int y) : Fl_Widget(x, y, kIconSize, kIconSize) {}

 protected:
  void draw() override {
    fl_color(fl_rgb_color(200, 30, 30));
    fl_pie(x(), y(), w(), h(), 0, 360);
    fl_color(FL_WHITE);
    fl_line_style(FL_SOLID | FL_CAP_ROUND, 4);
    const int inset = w() * 3 / 10;
    fl_line(x() + inset, y() + inset, x() + w() - inset, y() + h() - inset);
    fl_line(x() + w() - inset, y() + inset, x() + inset, y() + h() - inset);
    fl_line_style(0);
  }
};

}  // namespace

void FltkErrorBox::show(const std::string& text) {
  waiting_.push_back(text);
  if (showing_) return;
  showing_ = true;
  while (!waiting_.empty()) {
    const std::string next = waiting_.front();
    waiting_.pop_front();
    showOne(next);
  }
  showing_ = false;
}

void FltkErrorBox::showOne(const std::string& text) {
  fl_font(font_, kFontSize);
  int textWidth = 0, textHeight = 0;
  fl_measure(text.c_str(), textWidth, textHeight, 0);
  textWidth += 2;  // the label's own inset
  const int textLeft = kMargin + kIconSize + kMargin;
  const int contentHeight = std::max(kIconSize, textHeight);
  const int width = std::max(textLeft + textWidth + 2 * kMargin, kButtonWidth + 2 * kMargin);
  const int height = kMargin + contentHeight + kMargin + kButtonHeight + kMargin;

  Fl_Window box(width, height, title_.c_str());
  new ErrorIcon(kMargin, kMargin);
  auto* message = new Fl_Box(textLeft, kMargin, textWidth, contentHeight);
  message->labelfont(font_);
  message->labelsize(kFontSize);
  message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  // "@" starts a symbol in an FLTK label; "@@" is the sign itself.
  std::string label;
  for (char c : text) label += c == '@' ? std::string("@@") : std::string(1, c);
  message->copy_label(label.c_str());
  auto* ok = new Fl_Return_Button((width - kButtonWidth) / 2, height - kMargin - kButtonHeight,
                                  kButtonWidth, kButtonHeight, "OK");
  ok->labelsize(kFontSize);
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
