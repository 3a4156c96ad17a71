#pragma once

#include <array>
#include <bitset>
#include <cstdint>

#include "ports/Keyboard.h"

// The system keyboard shared by runs side by side: a key or button stays down while any run
// holds it and goes up when the last one lets go, so one run's release never cuts another's
// press. Each run sends through a hand of its own.
class SharedKeyboard {
 public:
  explicit SharedKeyboard(KeySender& keyboard) : keyboard_(keyboard) {}
  SharedKeyboard(const SharedKeyboard&) = delete;
  SharedKeyboard& operator=(const SharedKeyboard&) = delete;

  // One run's keyboard: what it sends counts toward the keys held. A hand that goes lets go of
  // what it holds.
  class Hand : public KeySender {
   public:
    explicit Hand(SharedKeyboard& shared) : shared_(shared) {}
    ~Hand() override;
    Hand(const Hand&) = delete;
    Hand& operator=(const Hand&) = delete;

    void sendKey(std::uint8_t code, bool up, KeyScan scan) override;
    bool sendsPhysicalKeys() const override;
    void sendButton(std::uint8_t button, bool up) override;

   private:
    SharedKeyboard& shared_;
    std::bitset<256> keys_;
    std::bitset<256> buttons_;
  };

 private:
  // Whether the event goes to the system: a press that makes the first holder, a release
  // that leaves none. A release of what this hand does not hold goes only where no run holds
  // it (it changes nothing, and a stop sends it to be sure).
  static bool Counted(std::bitset<256>& held, std::array<std::uint16_t, 256>& holders,
                      std::uint8_t code, bool up);

  KeySender& keyboard_;
  std::array<std::uint16_t, 256> keyHolders_{};
  std::array<std::uint16_t, 256> buttonHolders_{};
};
