#pragma once

#include <windows.h>

#include "platform/EventDispatch.h"
#include "platform/KeyEventSource.h"
#include "platform/win32/Win32MessageWindow.h"

// Raw input with RIDEV_INPUTSINK: the keyboard's and the mouse's events reach a hidden window
// of this source as WM_INPUT whichever program has the keyboard, the keys other programs
// inject included; each move is told through the dispatch. No low-level hook: a hook slows
// every key of the system, and anti-cheat software looks for it.
class Win32KeyEvents : public KeyEventSource {
 public:
  explicit Win32KeyEvents(EventDispatch& dispatch);
  bool available() const override { return true; }
  void listen(Heard heard) override;

 private:
  // Tells what a WM_INPUT carries, by the key the key state reads down: Shift, Ctrl and Alt
  // by their side, the keypad by Num Lock.
  void read(HRAWINPUT input);
  void tellThroughDispatch(std::uint16_t key, bool down);

  EventDispatch& dispatch_;
  Win32MessageWindow window_;
};
