/*
 * Turns virtual keys and buttons into Linux input codes and hands them to the backend's emitKey
 * and emitButton. Both paths end in sendInputKey or sendInputButton, which keep the record, if
 * there is one, in step around the emit.
 */
#include "platform/evdev/EvdevSender.h"

#include <linux/input-event-codes.h>

#include "keys/PhysicalKeys.h"

void EvdevSender::sendKey(std::uint8_t code, bool up, KeyScan) {
  // Of several input keys the first is used, for press and release alike; a code with none sends
  // nothing.
  const auto keys = InputKeysOfVirtualKey(code);
  if (!keys.empty()) sendInputKey(keys.front(), up);
}

void EvdevSender::sendButton(std::uint8_t button, bool up) {
  if (const std::uint16_t inputButton = InputButtonOfVirtualKey(button)) {
    sendInputButton(inputButton, up);
  }
}

// Marked before the key can be down and cleared once its key-up has left, so the record is
// never behind the system.
void EvdevSender::sendInputKey(std::uint16_t key, bool up) {
  const auto recorded = static_cast<std::uint8_t>(key);
  if (held_ && !up) held_->willPress(recorded);
  emitKey(key, up);
  if (held_ && up) held_->released(recorded);
}

void EvdevSender::sendInputButton(std::uint16_t button, bool up) {
  const std::uint8_t recorded = HeldButtonOfInputButton(button);
  if (held_ && !up) held_->willPressButton(recorded);
  emitButton(button, up);
  if (held_ && up) held_->releasedButton(recorded);
}

std::uint8_t HeldButtonOfInputButton(std::uint16_t button) {
  // BTN_MOUSE is 0x110, so the right button, 0x111, is recorded as 1.
  return static_cast<std::uint8_t>(button - BTN_MOUSE);
}

std::uint16_t InputButtonOfHeldButton(std::uint8_t held) {
  return static_cast<std::uint16_t>(BTN_MOUSE + held);
}
