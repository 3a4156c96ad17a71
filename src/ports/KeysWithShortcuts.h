#pragma once

#include "ports/CheckKeyShortcuts.h"
#include "ports/KeyEventSource.h"
#include "ports/Keyboard.h"

// The system's keys and the desktop's shortcuts for the check keys as one: a shortcut's press is
// its key's press, told as a key event and read in the key state, so a run sees it whether it
// polls its check key or hears it.
class KeysWithShortcuts : public KeyEventSource, public KeyState {
 public:
  KeysWithShortcuts(KeyEventSource& events, KeyState& state, CheckKeyShortcuts& shortcuts);
  ~KeysWithShortcuts() override;
  KeysWithShortcuts(const KeysWithShortcuts&) = delete;
  KeysWithShortcuts& operator=(const KeysWithShortcuts&) = delete;

  bool available() const override { return events_.available(); }
  void listen(Heard heard) override { events_.listen(heard); }
  std::uint16_t keyState(std::int32_t code) override;
  std::uint16_t buttonState(std::uint8_t button) override { return state_.buttonState(button); }

 private:
  KeyEventSource& events_;
  KeyState& state_;
  CheckKeyShortcuts& shortcuts_;
  // How many shortcuts are held: the keyboard leaving XWayland lets go of XWayland's keys only,
  // and a check key held as a shortcut stays down.
  int shortcutsHeld_ = 0;
};
