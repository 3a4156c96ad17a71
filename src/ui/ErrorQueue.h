#pragma once

#include <deque>
#include <functional>
#include <string>

// The common error box, one at a time: an error raised while a box is open (by a timer, say)
// waits until that box is closed. Once nobody may be there to answer (a signal's close), no
// box opens any more: every error, those already waiting included, is reported instead.
class ErrorQueue {
 public:
  using Sink = std::function<void(const std::string& text)>;
  // showBox opens a box and returns once it is closed; report says the text where nobody
  // needs to answer.
  ErrorQueue(Sink showBox, Sink report)
      : showBox_(std::move(showBox)), report_(std::move(report)) {}

  void show(const std::string& text);
  void goUnattended();
  bool unattended() const { return unattended_; }

 private:
  Sink showBox_;
  Sink report_;
  std::deque<std::string> waiting_;
  bool showing_ = false;
  bool unattended_ = false;
};
