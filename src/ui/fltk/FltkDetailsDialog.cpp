#include "ui/fltk/FltkDetailsDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include "ui/DetailsDialogLayout.h"
#include "ui/ScreenPlacement.h"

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

void ShowFltkDetailsDialog(Fl_Font font, int dpi, const std::vector<DetailsField>& fields,
                           const std::function<bool(const std::vector<std::string>&)>& take) {
  const int rows = static_cast<int>(fields.size());
  Fl_Window dialog(ScaleForDpi(details_layout::ClientWidth, dpi),
                   ScaleForDpi(details_layout::ClientHeight(rows), dpi), details_layout::Title);
  std::vector<Fl_Input*> inputs;
  for (int i = 0; i < rows; ++i) {
    const DetailsField& field = fields[static_cast<std::size_t>(i)];
    const details_layout::Row row =
        details_layout::RowAt(i, field.label.c_str(), field.note.c_str());
    Label(row.label, font, dpi);
    inputs.push_back(Field(row.field, font, dpi, field.text));
    Label(row.note, font, dpi);
  }
  auto* ok = Place<Fl_Return_Button>(details_layout::Ok(rows), font, dpi);
  auto* cancel = Place<Fl_Button>(details_layout::Cancel(rows), font, dpi);
  dialog.end();
  dialog.set_modal();

  bool done = false;
  struct Handlers {
    std::function<void()> ok, cancel;
  } handlers{[&] {
               std::vector<std::string> texts;
               for (const Fl_Input* input : inputs) texts.push_back(input->value());
               if (take(texts)) done = true;
             },
             [&] { done = true; }};
  ok->callback([](Fl_Widget*, void* data) { static_cast<Handlers*>(data)->ok(); }, &handlers);
  cancel->callback([](Fl_Widget*, void* data) { static_cast<Handlers*>(data)->cancel(); },
                   &handlers);
  // Escape and the window's close button cancel.
  dialog.callback([](Fl_Widget*, void* data) { static_cast<Handlers*>(data)->cancel(); },
                  &handlers);
  // Over the program's window, where the user is looking, wholly on its screen.
  if (const Fl_Window* main = Fl::first_window()) {
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, main->x(), main->y());
    const ScreenPosition place =
        CenteredOver({main->x(), main->y(), main->x() + main->w(), main->y() + main->h()},
                     dialog.w(), dialog.h(), {areaX, areaY, areaX + areaW, areaY + areaH});
    dialog.position(place.left, place.top);
  }
  dialog.show();
  if (!inputs.empty()) {
    inputs.front()->take_focus();
    // All of it selected: typing replaces it.
    inputs.front()->position(inputs.front()->size(), 0);
  }
  while (!done && dialog.shown()) Fl::wait();
}
