#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <memory>
#include <vector>

#include "ui/MainWindowLayout.h"
#include "ui/ScreenPlacement.h"

// How a dialog looks: the layout's font, the screen's resolution, the interface's language.
struct DialogLook {
  Fl_Font font;
  int dpi;
  Language language;
};

// A dialog's widgets placed from a layout control at the screen's resolution, in the layout's
// font, captioned in the interface's language; shared by the dialogs.
template <typename Widget>
Widget* Place(const layout::Control& control, const DialogLook& look) {
  const layout::Box box = layout::ScaleForDpi(control.box, look.dpi);
  auto* widget = new Widget(box.left, box.top, box.width, box.height);
  widget->labelfont(look.font);
  widget->labelsize(ScaleForDpi(layout::FontHeight, look.dpi));
  if (control.caption != Text::Blank) widget->copy_label(Say(control.caption, look.language));
  return widget;
}

// A text field of at most `maxLength` characters (0: no limit), its text in the layout's font.
inline Fl_Input* PlaceField(const layout::Control& control, const DialogLook& look,
                            int maxLength = 0) {
  auto* field = Place<Fl_Input>(control, look);
  field->textfont(look.font);
  field->textsize(ScaleForDpi(layout::FontHeight, look.dpi));
  if (maxLength > 0) field->maximum_size(maxLength);
  return field;
}

// A single-line label, left-aligned.
inline Fl_Box* PlaceLabel(const layout::Control& control, const DialogLook& look) {
  auto* label = Place<Fl_Box>(control, look);
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return label;
}

// Over the program's window, where the user is looking, wholly on its screen.
inline void PlaceOverMainWindow(Fl_Window& dialog) {
  const Fl_Window* main = Fl::first_window();
  if (!main || main == &dialog) return;
  int areaX, areaY, areaW, areaH;
  Fl::screen_work_area(areaX, areaY, areaW, areaH, main->x(), main->y());
  const ScreenPosition place =
      CenteredOver({main->x(), main->y(), main->x() + main->w(), main->y() + main->h()}, dialog.w(),
                   dialog.h(), {areaX, areaY, areaX + areaW, areaY + areaH});
  dialog.position(place.left, place.top);
}

// Widgets' callbacks as functions, kept for the dialog's lifetime.
class Callbacks {
 public:
  void bind(Fl_Widget& widget, std::function<void()> action) {
    actions_.push_back(std::make_unique<std::function<void()>>(std::move(action)));
    widget.callback([](Fl_Widget*, void* data) { (*static_cast<std::function<void()>*>(data))(); },
                    actions_.back().get());
  }

 private:
  std::vector<std::unique_ptr<std::function<void()>>> actions_;
};
