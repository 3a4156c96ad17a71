/*
 * Keeps the state of the window's controls and of the tray icon in plain members, so window code
 * can run without a desktop. Most setters store what they are given and the getters hand it back
 * unchanged, with no range check. Public fields let a test inspect the requests made, or set up
 * what the form reports. No setter calls back into the program, so a test must run the window's
 * handler itself after changing a control.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/TrayIcon.h"
#include "ui/Controls.h"

class FakeCaptioned : public Captioned {
 public:
  std::string caption() const override { return caption_; }
  void setCaption(const std::string& text) override { caption_ = text; }

 private:
  std::string caption_;
};

class FakeForm : public Form {
 public:
  std::string caption() const override { return caption_; }
  void setCaption(const std::string& text) override { caption_ = text; }
  int top() const override { return top_; }
  int left() const override { return left_; }
  void setTop(int top) override { top_ = top; }
  void setLeft(int left) override { left_ = left; }
  void setCursor(PointerShape cursor) override { cursor_ = cursor; }
  PointerShape cursor() const { return cursor_; }
  // Kept as a history rather than a last value, so a test can also see a repeated or a reversed
  // request.
  void setStayOnTop(bool onTop) override { stayOnTop.push_back(onTop); }
  std::vector<bool> stayOnTop;  // every request, in order
  WindowFrame frame() const override { return {303, 102, 23}; }
  std::vector<ScreenRect> workAreas() const override { return screens; }
  void layOutFor(Language language) override { layout = language; }
  Language layout = Language::Japanese;  // the language the controls were last placed for
  void bringToFront() override { ++broughtToFront; }
  // Only counts: the form stays usable and no close handler runs from here.
  void close() override { ++closes; }
  int broughtToFront = 0;
  int closes = 0;

  std::vector<ScreenRect> screens;  // none known unless a test sets them

 private:
  std::string caption_ = "Keyhammer";
  // The position before any move; setTop and setLeft replace it without regard to screens.
  int top_ = 115;
  int left_ = 135;
  PointerShape cursor_ = PointerShape::Default;
};

class FakeTextInput : public TextInput {
 public:
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  std::string text() const override { return text_; }
  void setText(const std::string& text) override { text_ = text; }

 private:
  bool enabled_ = true;
  std::string text_;
};

class FakeComboBox : public KeyComboBox {
 public:
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  std::string text() const override { return text_; }
  void setText(const std::string& text) override { text_ = text; }
  void addItem(const std::string& item) override { items.push_back(item); }
  // Empties the list only: the text stays, and it need not match any item.
  void clearItems() override { items.clear(); }

  std::vector<std::string> items;

 private:
  bool enabled_ = true;
  std::string text_;
};

class FakeCheckBox : public CheckBox {
 public:
  bool enabled() const override { return enabled_; }
  void setEnabled(bool enabled) override { enabled_ = enabled; }
  bool checked() const override { return checked_; }
  void setChecked(bool checked) override { checked_ = checked; }

 private:
  bool enabled_ = true;
  bool checked_ = false;
};

class FakeIndicator : public Indicator {
 public:
  void setLit(bool lit) override { lit_ = lit; }
  bool lit() const { return lit_; }
  std::uint32_t litColour() const override { return 0x0A246A; }

 private:
  bool lit_ = false;
};

class FakeListControl : public ListControl {
 public:
  // The parameter hides the field, hence this->. The selection is left alone, so after a shorter
  // list comes in it may point past the end.
  void setItems(const std::vector<std::string>& items) override { this->items = items; }
  int selected() const override { return selected_; }
  void setSelected(int index) override { selected_ = index; }
  // The user picks a line.
  void pick(int index) { selected_ = index; }

  std::vector<std::string> items;

 private:
  // No line is selected until setSelected or pick gives an index.
  int selected_ = -1;
};

class FakeTrayIcon : public TrayIcon {
 public:
  // Counts every call, even one with an unchanged look, so needless redraws show up in shows.
  void show(const TrayLook& look) override {
    shown = look;
    ++shows;
  }
  // Leaves the count alone: after show, hide and show again, shows is 2 and shown holds the second
  // look.
  void hide() override { shown.reset(); }

  std::optional<TrayLook> shown;  // what it shows, if it is shown
  int shows = 0;
};
