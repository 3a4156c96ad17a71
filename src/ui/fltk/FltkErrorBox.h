#pragma once

#include <FL/Enumerations.H>

#include <string>

// The common error box: a modal box with the error icon, the message and one OK button,
// titled with the application title. Opens and returns once OK closes it (or the box is
// hidden).
class FltkErrorBox {
 public:
  FltkErrorBox(std::string title, Fl_Font font, int dpi)
      : title_(std::move(title)), font_(font), dpi_(dpi) {}
  void show(const std::string& text);

 private:
  std::string title_;
  Fl_Font font_;
  int dpi_;
};
