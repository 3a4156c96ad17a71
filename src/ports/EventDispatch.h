#pragma once

#include <functional>

// How the system's events (a timer's tick, a key event) reach the program: each runs as the
// window runs its own handlers, so that no error crosses a system callback and a close asked
// meanwhile waits for it. The window says how once it exists; nothing is armed or heard
// before, and an event that comes anyway is dropped.
class EventDispatch {
 public:
  using Handler = std::function<void()>;
  using Runner = std::function<void(const Handler&)>;

  void setRunner(Runner runner) { runner_ = std::move(runner); }
  void run(const Handler& handler) const {
    if (runner_) runner_(handler);
  }

 private:
  Runner runner_;
};
