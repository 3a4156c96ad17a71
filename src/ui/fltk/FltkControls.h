#pragma once

#include <FL/Fl_Box.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Window.H>

#include <functional>
#include <string>
#include <vector>

#include "ui/Controls.h"
#include "ui/fltk/FltkStayOnTop.h"

// Thin wrappers that give the window logic its view of the FLTK widgets.

class FltkLabel : public Captioned {
 public:
  explicit FltkLabel(Fl_Widget& widget) : widget_(widget) {}
  std::string caption() const override;
  void setCaption(const std::string& text) override;

 private:
  Fl_Widget& widget_;
};

class FltkForm : public Form {
 public:
  // `layOut` places the controls for a language's texts; `close` closes the window as its
  // close button does.
  FltkForm(Fl_Window& window, FltkStayOnTop& stayOnTop, std::function<void(Language)> layOut,
           std::function<void()> close)
      : window_(window),
        stayOnTop_(stayOnTop),
        layOut_(std::move(layOut)),
        close_(std::move(close)) {}
  std::string caption() const override;
  void setCaption(const std::string& text) override { window_.copy_label(text.c_str()); }
  int top() const override { return window_.y(); }
  int left() const override { return window_.x(); }
  void setTop(int top) override { window_.position(window_.x(), top); }
  void setLeft(int left) override { window_.position(left, window_.y()); }
  void setCursor(PointerShape cursor) override;
  void setStayOnTop(bool onTop) override { stayOnTop_.set(onTop); }
  // The window manager's title bar lies above the client area: the whole client area is what
  // must come back on a screen.
  WindowFrame frame() const override { return {window_.w(), window_.h(), window_.h()}; }
  std::vector<ScreenRect> workAreas() const override;
  void layOutFor(Language language) override { layOut_(language); }
  void bringToFront() override;
  void close() override { close_(); }

 private:
  Fl_Window& window_;
  FltkStayOnTop& stayOnTop_;
  std::function<void(Language)> layOut_;
  std::function<void()> close_;
};

class FltkTextInput : public TextInput {
 public:
  explicit FltkTextInput(Fl_Input& input) : input_(input) {}
  bool enabled() const override { return input_.active() != 0; }
  void setEnabled(bool enabled) override;
  std::string text() const override { return input_.value(); }
  void setText(const std::string& text) override { input_.value(text.c_str()); }

 private:
  Fl_Input& input_;
};

// The list is an FLTK menu, whose labels give "/", "\" and "@" meanings of their own: items are
// escaped for the menu, and a chosen item puts its name into the text field unescaped.
class FltkComboBox : public KeyComboBox {
 public:
  explicit FltkComboBox(Fl_Input_Choice& choice);
  bool enabled() const override { return choice_.active() != 0; }
  void setEnabled(bool enabled) override;
  std::string text() const override { return choice_.value(); }
  void setText(const std::string& text) override { choice_.value(text.c_str()); }
  void addItem(const std::string& item) override;
  void clearItems() override;

 private:
  static void OnChosen(Fl_Widget* menu, void* box);
  Fl_Input_Choice& choice_;
  std::vector<std::string> items_;
};

class FltkCheckBox : public CheckBox {
 public:
  explicit FltkCheckBox(Fl_Check_Button& button) : button_(button) {}
  bool enabled() const override { return button_.active() != 0; }
  void setEnabled(bool enabled) override;
  bool checked() const override { return button_.value() != 0; }
  void setChecked(bool checked) override { button_.value(checked ? 1 : 0); }

 private:
  Fl_Check_Button& button_;
};

// A browser of one selected line; its lines show as they are (no format characters).
class FltkListBox : public ListControl {
 public:
  explicit FltkListBox(Fl_Browser& browser);
  void setItems(const std::vector<std::string>& items) override;
  int selected() const override { return browser_.value() - 1; }
  void setSelected(int index) override;

 private:
  Fl_Browser& browser_;
};
