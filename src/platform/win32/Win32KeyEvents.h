#pragma once

#include <windows.h>

#include "platform/win32/Win32MessageWindow.h"
#include "ports/EventDispatch.h"
#include "ports/KeyEventSource.h"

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
  // Tells what a WM_INPUT carries, then what every raw input waiting behind it carries, read in
  // bulk: a fast run's own keys are raw input too, a thousand and more a second, and one message
  // at a time a loaded machine falls seconds behind them, the check key's press waiting at the
  // end of the queue.
  void read(HRAWINPUT input);
  void readWaiting();
  // Tells one raw input, by the key the key state reads down: Shift, Ctrl and Alt by their
  // side, the keypad by Num Lock.
  void tellInput(const RAWINPUT& input);
  void tellThroughDispatch(std::uint16_t key, bool down);

  EventDispatch& dispatch_;
  Win32MessageWindow window_;
};
