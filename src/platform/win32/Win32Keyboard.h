#pragma once

#include "guard/HeldKeyRecord.h"
#include "ports/Beeper.h"
#include "ports/Keyboard.h"

// One key event into the system's input stream: the virtual key with the scan code and
// extended flag given, none by default.
void InjectKey(std::uint8_t code, bool up, KeyScan scan);
// One mouse button event where the pointer is, the button by its virtual-key code.
void InjectButton(std::uint8_t button, bool up);

// The global key state and the system's input stream, as the user32 calls give them.
class Win32Keyboard : public KeySender, public KeyState {
 public:
  // Every key this keyboard presses is kept in the record until its key-up has been sent.
  explicit Win32Keyboard(HeldKeyRecord& held) : held_(held) {}
  std::uint16_t keyState(std::int32_t code) override;
  void sendKey(std::uint8_t code, bool up, KeyScan scan) override;
  bool sendsPhysicalKeys() const override { return false; }
  std::uint16_t buttonState(std::uint8_t button) override;
  void sendButton(std::uint8_t button, bool up) override;

 private:
  HeldKeyRecord& held_;  // by virtual key
};

class Win32Beeper : public Beeper {
 public:
  void beep() override;
};
