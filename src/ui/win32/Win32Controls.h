#pragma once

#include <windows.h>

#include <functional>

#include "ui/Controls.h"

// Thin wrappers that give the window logic its view of the Win32 controls.

std::string WindowText(HWND window);
void SetWindowTextUtf8(HWND window, const std::string& text);
// Widens a label whose text is wider than the label, as labels that size themselves do: a face
// substituted for the layout's may draw wider.
void FitLabelToText(HWND label);

class Win32Label : public Captioned {
 public:
  explicit Win32Label(HWND window) : window_(window) {}
  std::string caption() const override { return WindowText(window_); }
  void setCaption(const std::string& text) override {
    SetWindowTextUtf8(window_, text);
    FitLabelToText(window_);
  }

 private:
  HWND window_;
};

class Win32Form : public Form {
 public:
  // `layOut` places the controls for a language's texts; the application window carries the
  // task-bar button, minimised with the program.
  Win32Form(HWND window, HWND application, std::function<void(Language)> layOut)
      : window_(window), application_(application), layOut_(std::move(layOut)) {}
  std::string caption() const override { return WindowText(window_); }
  void setCaption(const std::string& text) override { SetWindowTextUtf8(window_, text); }
  int top() const override;
  int left() const override;
  void setTop(int top) override;
  void setLeft(int left) override;
  void setCursor(PointerShape cursor) override { cursor_ = cursor; }
  void setStayOnTop(bool onTop) override;
  WindowFrame frame() const override;
  std::vector<ScreenRect> workAreas() const override;
  void layOutFor(Language language) override { layOut_(language); }
  void bringToFront() override;
  // Posted: a close from inside a handler runs when the handler is done.
  void close() override { PostMessageW(window_, WM_CLOSE, 0, 0); }
  // The pointer over the window's own surface.
  HCURSOR cursorHandle() const;

 private:
  HWND window_;
  HWND application_;
  std::function<void(Language)> layOut_;
  PointerShape cursor_ = PointerShape::Default;
};

class Win32TextInput : public TextInput {
 public:
  explicit Win32TextInput(HWND window) : window_(window) {}
  bool enabled() const override { return IsWindowEnabled(window_) != FALSE; }
  void setEnabled(bool enabled) override { EnableWindow(window_, enabled); }
  std::string text() const override { return WindowText(window_); }
  void setText(const std::string& text) override { SetWindowTextUtf8(window_, text); }

 private:
  HWND window_;
};

class Win32ComboBox : public KeyComboBox {
 public:
  explicit Win32ComboBox(HWND window) : window_(window) {}
  bool enabled() const override { return IsWindowEnabled(window_) != FALSE; }
  void setEnabled(bool enabled) override { EnableWindow(window_, enabled); }
  std::string text() const override { return WindowText(window_); }
  void setText(const std::string& text) override { SetWindowTextUtf8(window_, text); }
  void addItem(const std::string& item) override;
  void clearItems() override;

 private:
  HWND window_;
};

class Win32CheckBox : public CheckBox {
 public:
  explicit Win32CheckBox(HWND window) : window_(window) {}
  bool enabled() const override { return IsWindowEnabled(window_) != FALSE; }
  void setEnabled(bool enabled) override { EnableWindow(window_, enabled); }
  bool checked() const override;
  void setChecked(bool checked) override;

 private:
  HWND window_;
};

class Win32ListBox : public ListControl {
 public:
  explicit Win32ListBox(HWND window) : window_(window) {}
  void setItems(const std::vector<std::string>& items) override;
  int selected() const override;
  void setSelected(int index) override;

 private:
  HWND window_;
};
