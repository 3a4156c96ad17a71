/*
 * Plays the keyboard, the mouse buttons and the speaker, and logs what the program does to them
 * with the simulated time. What the user holds is set directly by the test and logs nothing; what
 * the program sends is tracked apart from it. A state query reports down if either side holds the
 * key or button.
 */
#pragma once

#include <cstdint>
#include <cstdio>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "fakes/SimulatedClock.h"
#include "ports/Beeper.h"
#include "ports/Keyboard.h"

// What the program did to the system, and when.
struct SystemEvent {
  std::uint64_t at;
  std::string what;  // "13 down", "13 up", "38 down 0x48 ext", "beep"
  bool operator==(const SystemEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const SystemEvent& event) {
  return out << "{" << event.at << ", \"" << event.what << "\"}";
}

// The system keyboard and speaker. Keys the program injected read as down until it sends their
// key-up, as on real systems.
class FakeKeyboard : public KeySender, public KeyState, public Beeper {
 public:
  explicit FakeKeyboard(const SimulatedClock& clock) : clock_(clock) {}

  std::uint16_t keyState(std::int32_t code) override {
    // The range check must come before the cast: 269 cut to a byte would be 13 and match the wrong
    // key.
    const bool down = userHeld.contains(code) ||
                      (code >= 0 && code <= 255 && injectedDown_.contains(std::uint8_t(code)));
    return down ? KeyDownBit : 0;
  }
  void sendKey(std::uint8_t code, bool up, KeyScan scan) override {
    if (up) {
      // Injected keys are a set, so one key-up releases a key however often its key-down was sent.
      injectedDown_.erase(code);
    } else {
      injectedDown_.insert(code);
    }
    std::string what = std::to_string(code) + (up ? " up" : " down");
    // A default scan adds nothing to the text; code 0x48 with the extended flag gives "38 down
    // 0x48 ext".
    if (scan != KeyScan{}) {
      char text[16];
      std::snprintf(text, sizeof text, " 0x%02X", static_cast<unsigned>(scan.code));
      what += text;
      if (scan.extended) what += " ext";
    }
    events.push_back({clock_.now(), what});
  }
  bool sendsPhysicalKeys() const override { return physicalKeys; }
  std::uint16_t buttonState(std::uint8_t button) override {
    return userButtons.contains(button) || injectedButtons_.contains(button) ? KeyDownBit : 0;
  }
  void sendButton(std::uint8_t button, bool up) override {
    if (up) {
      injectedButtons_.erase(button);
    } else {
      injectedButtons_.insert(button);
    }
    events.push_back({clock_.now(), "button " + std::to_string(button) + (up ? " up" : " down")});
  }
  void beep() override { events.push_back({clock_.now(), "beep"}); }

  // Ignores what the user holds, so it tells whether the program left something pressed.
  bool anyInjectedKeyDown() const { return !injectedDown_.empty() || !injectedButtons_.empty(); }

  std::set<std::int32_t> userHeld;
  std::set<std::uint8_t> userButtons;  // by their virtual-key codes
  bool physicalKeys = false;
  std::vector<SystemEvent> events;

 private:
  const SimulatedClock& clock_;
  std::set<std::uint8_t> injectedDown_;
  std::set<std::uint8_t> injectedButtons_;
};
