#pragma once

#include "platform/Beeper.h"
#include "platform/Keyboard.h"

// The global key state and the system's input stream, as the user32 calls give them.
class Win32Keyboard : public Keyboard {
 public:
  std::uint16_t keyState(std::int32_t code) override;
  void sendKey(std::uint8_t code, bool up) override;
};

class Win32Beeper : public Beeper {
 public:
  void beep() override;
};
