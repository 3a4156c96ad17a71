/*
 * Carries the window logic's calls over to FLTK widgets that the wrappers refer to but do not own,
 * so the widgets must outlive them. Most of the work is translating: null labels to empty strings,
 * sizes to edges, list indexes to browser lines, and item names to menu labels and back.
 */
#include "ui/fltk/FltkControls.h"

#include <FL/Fl.H>
#include <FL/Fl_Menu_Button.H>

#include "ui/fltk/FltkX11.h"

namespace {

void SetActive(Fl_Widget& widget, bool enabled) {
  if (enabled) {
    widget.activate();
  } else {
    widget.deactivate();
  }
}

// Doubles "@" and puts a backslash before "/" and "\": "a/b@c" becomes "a\/b@@c". Unescaped, the
// "/" would open a submenu.
std::string MenuLabel(const std::string& name) {
  std::string label;
  for (char c : name) {
    if (c == '/' || c == '\\') label += '\\';
    if (c == '@') label += '@';
    label += c;
  }
  return label;
}

}  // namespace

std::string FltkLabel::caption() const {
  return widget_.label() ? widget_.label() : "";
}

void FltkLabel::setCaption(const std::string& text) {
  widget_.copy_label(text.c_str());
  widget_.redraw();
}

std::string FltkForm::caption() const {
  return window_.label() ? window_.label() : "";
}

std::vector<ScreenRect> FltkForm::workAreas() const {
  std::vector<ScreenRect> areas;
  for (int screen = 0; screen < Fl::screen_count(); ++screen) {
    int x, y, w, h;
    // FLTK gives a position and a size, ScreenRect takes edges: x 1920 with width 1280 gives a
    // right edge of 3200.
    Fl::screen_work_area(x, y, w, h, screen);
    areas.push_back({x, y, x + w, y + h});
  }
  return areas;
}

// Mapped again (a minimised window comes back) and raised; the window manager is asked to give
// it the focus, as a pager asks.
void FltkForm::bringToFront() {
  window_.show();
  fltk_x11::Activate(window_);
}

void FltkForm::setCursor(PointerShape cursor) {
  window_.cursor(cursor == PointerShape::HandPoint ? FL_CURSOR_HAND : FL_CURSOR_DEFAULT);
}

void FltkTextInput::setEnabled(bool enabled) {
  SetActive(input_, enabled);
}

FltkComboBox::FltkComboBox(Fl_Input_Choice& choice) : choice_(choice) {
  // Replaces the combo's own menu callback, which would copy the menu's text into the field. The
  // menu keeps `this`, so the wrapper must stay in place while the menu can be used.
  choice_.menubutton()->callback(OnChosen, this);
}

void FltkComboBox::setEnabled(bool enabled) {
  SetActive(choice_, enabled);
}

void FltkComboBox::addItem(const std::string& item) {
  // items_ and the menu grow and clear together, since OnChosen uses the menu's index to look up
  // the plain name.
  items_.push_back(item);
  choice_.menubutton()->add(MenuLabel(item).c_str());
}

void FltkComboBox::clearItems() {
  items_.clear();
  choice_.menubutton()->clear();
}

void FltkComboBox::OnChosen(Fl_Widget* menu, void* data) {
  auto* box = static_cast<FltkComboBox*>(data);
  const int chosen = static_cast<Fl_Menu_Button*>(menu)->value();
  // The menu's value is -1 when nothing has been chosen.
  if (chosen >= 0 && chosen < static_cast<int>(box->items_.size())) {
    box->setText(box->items_[static_cast<std::size_t>(chosen)]);
  }
}

void FltkCheckBox::setEnabled(bool enabled) {
  SetActive(button_, enabled);
}

FltkListBox::FltkListBox(Fl_Browser& browser) : browser_(browser) {
  browser_.format_char(0);
}

void FltkListBox::setItems(const std::vector<std::string>& items) {
  browser_.clear();
  for (const std::string& item : items) browser_.add(item.c_str());
}

void FltkListBox::setSelected(int index) {
  browser_.deselect();
  if (index >= 0) browser_.select(index + 1);
}
