/*
 * Builds a modal dialog out of layout controls and blocks in an event loop of its own until the
 * dialog is closed. The caller makes the controls first, then ties actions to them with on(), and
 * calls run() last. Those actions run from inside that loop, and close() merely sets the flag that
 * ends it.
 */
#include "ui/fltk/FltkModalDialog.h"

#include <FL/Fl_Return_Button.H>

#include "ui/ScreenPlacement.h"

FltkModalDialog::FltkModalDialog(const DialogLook& look, Text title, int clientWidth,
                                 int clientHeight)
    : look_(look),
      window_(ScaleForDpi(clientWidth, look.dpi), ScaleForDpi(clientHeight, look.dpi),
              Say(title, look.language)) {
  // While the window is up, FLTK keeps the program's other windows from taking input.
  window_.set_modal();
  // Escape and the window's close button cancel.
  on(window_, [this] { close(); });
}

template <typename Widget>
Widget* FltkModalDialog::place(const layout::Control& control) {
  const layout::Box box = layout::ScaleForDpi(control.box, look_.dpi);
  // FLTK puts a new widget into the current group: begin() makes that the window, which then owns
  // the widget and deletes it with itself.
  window_.begin();
  auto* widget = new Widget(box.left, box.top, box.width, box.height);
  window_.end();
  widget->labelfont(look_.font);
  widget->labelsize(ScaleForDpi(layout::FontHeight, look_.dpi));
  if (control.caption != Text::Blank) widget->copy_label(Say(control.caption, look_.language));
  return widget;
}

Fl_Box* FltkModalDialog::label(const layout::Control& control) {
  auto* label = place<Fl_Box>(control);
  label->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
  return label;
}

Fl_Input* FltkModalDialog::edit(const layout::Control& control, int maxLength) {
  auto* field = place<Fl_Input>(control);
  field->textfont(look_.font);
  field->textsize(ScaleForDpi(layout::FontHeight, look_.dpi));
  // With 0, FLTK's own default limit stays.
  if (maxLength > 0) field->maximum_size(maxLength);
  return field;
}

Fl_Input* FltkModalDialog::field(const layout::Control& label, const layout::Control& edit,
                                 int maxLength) {
  // The parameters hide the methods of the same names, hence `this->`.
  this->label(label);
  return this->edit(edit, maxLength);
}

Fl_Input_Choice* FltkModalDialog::keyBox(const layout::Control& label, const layout::Control& box) {
  this->label(label);
  auto* choice = place<Fl_Input_Choice>(box);
  choice->textfont(look_.font);
  choice->textsize(ScaleForDpi(layout::FontHeight, look_.dpi));
  choice->menubutton()->textfont(look_.font);
  choice->menubutton()->textsize(ScaleForDpi(layout::KeyListItemHeight, look_.dpi));
  // Tab goes from one field to the next, not into the box's list button.
  choice->menubutton()->clear_visible_focus();
  return choice;
}

Fl_Check_Button* FltkModalDialog::checkBox(const layout::Control& control) {
  return place<Fl_Check_Button>(control);
}

Fl_Button* FltkModalDialog::button(const layout::Control& control) {
  return place<Fl_Button>(control);
}

Fl_Button* FltkModalDialog::defaultButton(const layout::Control& control) {
  return place<Fl_Return_Button>(control);
}

Fl_Hold_Browser* FltkModalDialog::listBox(const layout::Control& control) {
  auto* list = place<Fl_Hold_Browser>(control);
  list->textfont(look_.font);
  list->textsize(ScaleForDpi(layout::FontHeight, look_.dpi));
  // The action runs when the selection changes, not at every release of the mouse button.
  list->when(FL_WHEN_CHANGED);
  return list;
}

void FltkModalDialog::on(Fl_Widget& widget, std::function<void()> action) {
  // FLTK keeps only a bare pointer to the function, so each one has its own heap block: the vector
  // may grow and move its entries while the functions stay where they are.
  actions_.push_back(std::make_unique<std::function<void()>>(std::move(action)));
  widget.callback([](Fl_Widget*, void* data) { (*static_cast<std::function<void()>*>(data))(); },
                  actions_.back().get());
}

void FltkModalDialog::run(Fl_Widget& focus) {
  // Over the program's window, where the user is looking, wholly on its screen.
  if (const Fl_Window* main = Fl::first_window(); main && main != &window_) {
    // The work area is that of the screen holding the main window's top left corner. CenteredOver
    // takes edges, not sizes: x 100 with width 400 is passed as 100 and 500.
    int areaX, areaY, areaW, areaH;
    Fl::screen_work_area(areaX, areaY, areaW, areaH, main->x(), main->y());
    const ScreenPosition place =
        CenteredOver({main->x(), main->y(), main->x() + main->w(), main->y() + main->h()},
                     window_.w(), window_.h(), {areaX, areaY, areaX + areaW, areaY + areaH});
    window_.position(place.left, place.top);
  }
  // The loop also ends if the window is hidden from elsewhere, as FltkMainWindow::closeUnattended
  // does. Nothing resets done_, so a dialog object serves for one run.
  window_.show();
  focus.take_focus();
  while (!done_ && window_.shown()) Fl::wait();
}
