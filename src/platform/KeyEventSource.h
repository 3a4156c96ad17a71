#pragma once

// The system's key and mouse button events, as they happen, wherever the keyboard is. The
// program is told of each through its window (by virtual-key code, down or up); this only
// starts and stops the telling.
class KeyEventSource {
 public:
  // What the program is told of. The mouse only where a button is to be heard: on some
  // systems the mouse's moves come along, and would wake the program at every one.
  enum class Heard { Nothing, Keys, KeysAndButtons };

  virtual ~KeyEventSource() = default;
  // Whether the system can tell of its key events at all.
  virtual bool available() const = 0;
  virtual void listen(Heard heard) = 0;
};
