#include "ui/fltk/FltkDetailsDialog.h"

#include <algorithm>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include "ui/DetailsDialogLayout.h"

namespace {

template <typename Widget>
Widget* Place(const layout::Control& control, Fl_Font font, int dpi) {
  const layout::Box box = layout::ScaleForDpi(control.box, dpi);
  auto* widget = new Widget(box.left, box.top, box.width, box.height);
  widget->labelfont(font);
  widget->labelsize(ScaleForDpi(layout::FontHeight, dpi));
  if (*control.caption) widget->copy_label(control.caption);
  return widget;
}

Fl_Input* Field(const layout::Control& control, Fl_Font font, int dpi, const std::string& text) {
  auto* field = Place<Fl_Input>(control, font, dpi);
  field->textfont(font);
  field->textsize(ScaleForDpi(layout::FontHeight, dpi));
  field->maximum_size(details_layout::FieldMaxLength);
  field->value(text.c_str());
  return field;
}

void Label(const layout::Control& control, Fl_Font font, int dpi) {
  Place<Fl_Box>(control, font, dpi)->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
}

}  // namespace

void ShowFltkDetailsDialog(Fl_Font font, int dpi, const DetailsTexts& texts,
                           const std::function<bool(const DetailsTexts&)>& take) {
  Fl_Window dialog(ScaleForDpi(details_layout::ClientWidth, dpi),
                   ScaleForDpi(details_layout::ClientHeight, dpi), details_layout::Title);
  Label(details_layout::PressTimeLabel, font, dpi);
  Fl_Input* pressTime = Field(details_layout::PressTimeField, font, dpi, texts.pressTime);
  Label(details_layout::PressTimeNote, font, dpi);
  Label(details_layout::CountLabel, font, dpi);
  Fl_Input* count = Field(details_layout::CountField, font, dpi, texts.count);
  Label(details_layout::CountNote, font, dpi);
  auto* ok = Place<Fl_Return_Button>(details_layout::Ok, font, dpi);
  auto* cancel = Place<Fl_Button>(details_layout::Cancel, font, dpi);
  dialog.end();
  dialog.set_modal();

  bool done = false;
  struct Handlers {
    std::function<void()> ok, cancel;
  } handlers{[&] {
               if (take({pressTime->value(), count->value()})) done = true;
             },
             [&] { done = true; }};
  ok->callback([](Fl_Widget*, void* data) { static_cast<Handlers*>(data)->ok(); }, &handlers);
  cancel->callback([](Fl_Widget*, void* data) { static_cast<Handlers*>(data)->cancel(); },
                   &handlers);
  // Escape and the window's close button cancel.
  dialog.callback([](Fl_Widget*, void* data) { static_cast<Handlers*>(data)->cancel(); },
                  &handlers);
  // Over the program's window, where the user is looking, wholly on its screen.
  if (Fl_Window* main = Fl::first_window()) {
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, main->x(), main->y());
    dialog.position(std::clamp(main->x() + (main->w() - dialog.w()) / 2, areaX,
                               std::max(areaX, areaX + areaW - dialog.w())),
                    std::clamp(main->y() + (main->h() - dialog.h()) / 2, areaY,
                               std::max(areaY, areaY + areaH - dialog.h())));
  }
  dialog.show();
  pressTime->take_focus();
  pressTime->position(pressTime->size(), 0);  // all of it selected: typing replaces it
  while (!done && dialog.shown()) Fl::wait();
}
