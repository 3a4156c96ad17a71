#pragma once

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <memory>
#include <vector>

#include "ui/MainWindowLayout.h"

// How a dialog looks: the layout's font, the screen's resolution, the interface's language.
struct DialogLook {
  Fl_Font font;
  int dpi;
  Language language;
};

// A dialog of the program's, modal: its controls laid out at the screen's resolution in the
// layout's font, captioned in the interface's language, made in tab order; placed over the
// program's window, wholly on its screen. Escape and the window's close button close it.
class FltkModalDialog {
 public:
  FltkModalDialog(const DialogLook& look, Text title, int clientWidth, int clientHeight);
  FltkModalDialog(const FltkModalDialog&) = delete;
  FltkModalDialog& operator=(const FltkModalDialog&) = delete;

  const DialogLook& look() const { return look_; }
  // The controls the dialogs are made of, each from the layout.
  Fl_Box* label(const layout::Control& control);
  // A text field of at most `maxLength` characters (0: no limit).
  Fl_Input* edit(const layout::Control& control, int maxLength = 0);
  // A label and the edit box it names.
  Fl_Input* field(const layout::Control& label, const layout::Control& edit, int maxLength = 0);
  // A label and the key list it names: key names typed in or chosen from a drop-down.
  Fl_Input_Choice* keyBox(const layout::Control& label, const layout::Control& box);
  Fl_Check_Button* checkBox(const layout::Control& control);
  Fl_Button* button(const layout::Control& control);
  // The button Enter presses.
  Fl_Button* defaultButton(const layout::Control& control);
  Fl_Hold_Browser* listBox(const layout::Control& control);
  // What a control does when used.
  void on(Fl_Widget& widget, std::function<void()> action);

  // Shows the dialog, the keyboard in `focus`, and returns once it is closed.
  void run(Fl_Widget& focus);
  void close() { done_ = true; }

 private:
  template <typename Widget>
  Widget* place(const layout::Control& control);

  DialogLook look_;
  Fl_Window window_;
  std::vector<std::unique_ptr<std::function<void()>>> actions_;
  bool done_ = false;
};
