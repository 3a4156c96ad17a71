/*
 * Merges two key sources into one: events from both go to the same receiver, and polling adds held
 * shortcuts to the system's state.
 */
#include "ports/KeysWithShortcuts.h"

KeysWithShortcuts::KeysWithShortcuts(KeyEventSource& events, KeyState& state,
                                     CheckKeyShortcuts& shortcuts)
    : events_(events), state_(state), shortcuts_(shortcuts) {
  events_.setReceiver([this](std::uint16_t key, bool down) { tell(key, down); });
  events_.setOnKeysLetGo([this] {
    if (shortcutsHeld_ == 0) tellKeysLetGo();
  });
  shortcuts_.setReceiver([this](std::uint16_t key, bool down) {
    shortcutsHeld_ += down ? 1 : -1;
    tell(key, down);
  });
}

KeysWithShortcuts::~KeysWithShortcuts() {
  // The callbacks capture this, so they are cleared before it goes.
  events_.setReceiver({});
  events_.setOnKeysLetGo({});
  shortcuts_.setReceiver({});
}

std::uint16_t KeysWithShortcuts::keyState(std::int32_t code) {
  const std::uint16_t state = state_.keyState(code);
  // The range check comes before the cast, which would turn 0x10041 into key 0x41.
  const bool shortcutHeld =
      code > 0 && code < 0x10000 && shortcuts_.held(static_cast<std::uint16_t>(code));
  return shortcutHeld ? static_cast<std::uint16_t>(state | KeyDownBit) : state;
}
