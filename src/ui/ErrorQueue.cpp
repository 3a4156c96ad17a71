/*
 * Shows error texts one box at a time in order of arrival, or passes them to the report once
 * unattended.
 */
#include "ui/ErrorQueue.h"

void ErrorQueue::show(const std::string& text) {
  if (unattended_) {
    report_(text);
    return;
  }
  waiting_.push_back(text);
  // A call made while a box is open only queues its text; the outer loop shows it.
  if (showing_) return;
  showing_ = true;
  while (!waiting_.empty() && !unattended_) {
    const std::string next = waiting_.front();
    waiting_.pop_front();
    showBox_(next);
  }
  showing_ = false;
}

void ErrorQueue::goUnattended() {
  unattended_ = true;
  while (!waiting_.empty()) {
    report_(waiting_.front());
    waiting_.pop_front();
  }
}
