#pragma once

#include <cstdint>

#include "guard/HeldKeyRecord.h"
#include "ports/Keyboard.h"

// The one step every Linux backend below X11 shares: a virtual key or mouse button becomes its
// Linux input (evdev) code, and what is held is kept in the record by that code, for the
// guard to let go. A backend only emits each event to its system.
class EvdevSender : public KeySender {
 public:
  // `held` is nothing where the system itself lets go of whatever the sender held when the
  // program ends, however it ends.
  explicit EvdevSender(HeldKeyRecord* held) : held_(held) {}

  void sendKey(std::uint8_t code, bool up, KeyScan scan) final;
  bool sendsPhysicalKeys() const final { return true; }
  void sendButton(std::uint8_t button, bool up) final;

  // By Linux input codes: how the guard lets go of what the record holds.
  void sendInputKey(std::uint16_t key, bool up);
  void sendInputButton(std::uint16_t button, bool up);

 protected:
  // What the sender holds, where it keeps a record.
  const HeldKeyRecord* held() const { return held_; }
  // One key's or button's event, on its way to the system once this returns.
  virtual void emitKey(std::uint16_t key, bool up) = 0;
  virtual void emitButton(std::uint16_t button, bool up) = 0;

 private:
  HeldKeyRecord* held_;
};

// The record's numbers: a key by its input code, a button by its distance from the left one.
std::uint8_t HeldButtonOfInputButton(std::uint16_t button);
std::uint16_t InputButtonOfHeldButton(std::uint8_t held);
