#pragma once

#include <FL/Enumerations.H>

#include <deque>
#include <string>

// The common error box: a modal box with the error icon, the message and one OK button,
// titled with the application title. Every error is shown: one raised while a box is open
// (by a timer, say) waits for that box to be closed.
class FltkErrorBox {
 public:
  FltkErrorBox(std::string title, Fl_Font font, int dpi)
      : title_(std::move(title)), font_(font), dpi_(dpi) {}
  void show(const std::string& text);

 private:
  void showOne(const std::string& text);

  std::string title_;
  Fl_Font font_;
  int dpi_;
  std::deque<std::string> waiting_;
  bool showing_ = false;
};
