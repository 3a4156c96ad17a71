#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "platform/KeyEventSource.h"

// A key or mouse button that moved, by its virtual-key code.
struct KeyMove {
  std::uint16_t key;
  bool down;
};

// Raw input with RIDEV_INPUTSINK: the keyboard's and the mouse's events reach the window as
// WM_INPUT whichever program has the keyboard, the keys other programs inject included. No
// low-level hook: a hook slows every key of the system, and anti-cheat software looks for it.
class Win32KeyEvents : public KeyEventSource {
 public:
  // The window the events go to; listening waits for it.
  void setWindow(HWND window);
  bool available() const override { return true; }
  void listen(Heard heard) override;
  // What a WM_INPUT tells, by the key the key state reads down: Shift, Ctrl and Alt by their
  // side, the keypad by Num Lock.
  static std::vector<KeyMove> Read(HRAWINPUT input);

 private:
  void apply();

  HWND window_ = nullptr;
  Heard heard_ = Heard::Nothing;
};
