#pragma once

#include <cstdint>

// The scan code a key event carries beside its virtual key; none by default.
struct KeyScan {
  std::uint16_t code = 0;
  bool extended = false;
  bool operator==(const KeyScan&) const = default;
};

// Key and mouse-button events sent into the system's input stream, as if typed or clicked.
class KeySender {
 public:
  virtual ~KeySender() = default;
  // Injects one key-down or key-up event.
  virtual void sendKey(std::uint8_t code, bool up, KeyScan scan) = 0;
  // Whether every key event is a physical key's already, scan code and all: then none is
  // composed, and the choice to send scan codes is moot.
  virtual bool sendsPhysicalKeys() const = 0;
  // Presses or releases a mouse button where the pointer is, by its virtual-key code (1 left,
  // 2 right, 4 middle, 5 X1, 6 X2).
  virtual void sendButton(std::uint8_t button, bool up) = 0;
};

// The system's global key state: bit 15 is set while the key or button is down now, whichever
// program has the focus. Keys this program injected count as down too, as on real systems.
class KeyState {
 public:
  virtual ~KeyState() = default;
  virtual std::uint16_t keyState(std::int32_t code) = 0;
  virtual std::uint16_t buttonState(std::uint8_t button) = 0;
};

inline constexpr std::uint16_t KeyDownBit = 0x8000;
