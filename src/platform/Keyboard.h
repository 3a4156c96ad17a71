#pragma once

#include <cstdint>

// The scan code a key event carries beside its virtual key; none by default.
struct KeyScan {
  std::uint16_t code = 0;
  bool extended = false;
  bool operator==(const KeyScan&) const = default;
};

// The system keyboard as the punch engine sees it.
class Keyboard {
 public:
  virtual ~Keyboard() = default;
  // Bit 15 is set while the key is down now, whichever program has the focus. Keys this
  // program injected count as down too, as on real systems.
  virtual std::uint16_t keyState(std::int32_t code) = 0;
  // Injects one key-down or key-up event into the system's input stream.
  virtual void sendKey(std::uint8_t code, bool up, KeyScan scan) = 0;
  // Whether every key event is a physical key's already, scan code and all: then none is
  // composed, and the choice to send scan codes is moot.
  virtual bool sendsPhysicalKeys() const = 0;
  // The mouse buttons, by their virtual-key codes (1 left, 2 right, 4 middle, 5 X1, 6 X2): bit
  // 15 is set while the button is down now, as for keyState; an event presses or releases it
  // where the pointer is.
  virtual std::uint16_t buttonState(std::uint8_t button) = 0;
  virtual void sendButton(std::uint8_t button, bool up) = 0;
};

inline constexpr std::uint16_t KeyDownBit = 0x8000;
