#pragma once

#include <X11/Xlib.h>

#include <set>

#include "platform/Beeper.h"
#include "platform/Keyboard.h"

// The X server's keyboard: the global key state by XQueryKeymap, key events by XTest, the
// virtual-key codes placed on the physical keys of a Japanese keyboard.
class X11Keyboard : public Keyboard {
 public:
  explicit X11Keyboard(Display* display);
  ~X11Keyboard() override;

  std::uint16_t keyState(std::int32_t code) override;
  void sendKey(std::uint8_t code, bool up) override;

  // When the connection to the server is lost, the keys this program holds stay down in the
  // server: a new connection releases them before the process ends.
  static void ReleaseHeldKeysOnLostConnection();

 private:
  Display* display_;
  std::set<unsigned> held_;  // X keycodes this program pressed and has not released
};

class X11Beeper : public Beeper {
 public:
  explicit X11Beeper(Display* display) : display_(display) {}
  void beep() override;

 private:
  Display* display_;
};
