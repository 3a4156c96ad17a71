#pragma once

#include <X11/Xlib.h>

#include <string>

#include "guard/HeldKeyRecord.h"
#include "ports/Beeper.h"
#include "ports/Keyboard.h"

// The X server's keyboard: the global key state by XQueryKeymap, key events by XTest, the
// virtual-key codes placed on the physical keys of a Japanese keyboard.
class X11Keyboard : public KeySender, public KeyState {
 public:
  // Every key this keyboard presses is kept in the record until its key-up has been sent.
  X11Keyboard(Display* display, HeldKeyRecord& held);
  ~X11Keyboard() override;

  std::uint16_t keyState(std::int32_t code) override;
  void sendKey(std::uint8_t code, bool up, KeyScan scan) override;
  // XTest presses the physical key itself: its scan code goes with it.
  bool sendsPhysicalKeys() const override { return true; }
  // The pointer's buttons: through XInput 2, which knows every button, where the server has it;
  // else through the core protocol, which knows buttons 1 to 5.
  std::uint16_t buttonState(std::uint8_t button) override;
  void sendButton(std::uint8_t button, bool up) override;

  // When the connection to the server is lost, the keys this program holds stay down in the
  // server: a new connection releases them.
  void releaseHeldKeysOnFreshConnection();

 private:
  Display* display_;
  std::string displayName_;
  HeldKeyRecord& held_;  // by X keycode and X button
  bool inputExtension2_ = false;
};

class X11Beeper : public Beeper {
 public:
  explicit X11Beeper(Display* display) : display_(display) {}
  void beep() override;

 private:
  Display* display_;
};
