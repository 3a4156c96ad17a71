/*
 * Carries the physical key table over to X keycodes by adding or removing the offset of 8, and
 * maps mouse buttons to X's own button numbers.
 */
#include "keys/XKeycodes.h"

#include "keys/PhysicalKeys.h"

namespace {
constexpr unsigned kInputKeyOffset = 8;
}  // namespace

unsigned XKeycodeOfInputKey(std::uint16_t inputKey) {
  return inputKey + kInputKeyOffset;
}

std::uint16_t InputKeyOfXKeycode(unsigned keycode) {
  // Keycodes below 8 would wrap round in the unsigned subtraction, so they give 0, as keycode 8
  // itself does.
  return keycode < kInputKeyOffset ? 0 : static_cast<std::uint16_t>(keycode - kInputKeyOffset);
}

std::vector<unsigned> XKeycodesOfVirtualKey(std::int32_t virtualKey) {
  std::vector<unsigned> keycodes;
  for (std::uint16_t inputKey : InputKeysOfVirtualKey(virtualKey)) {
    const unsigned keycode = XKeycodeOfInputKey(inputKey);
    if (keycode < 256) keycodes.push_back(keycode);
  }
  return keycodes;
}

std::uint16_t VirtualKeyOfXKeycode(unsigned keycode) {
  const std::uint16_t inputKey = InputKeyOfXKeycode(keycode);
  return inputKey == 0 ? 0 : VirtualKeyOfInputKey(inputKey);
}

unsigned XButtonOfVirtualKey(std::uint8_t virtualKey) {
  switch (virtualKey) {
    case 1:
      return 1;
    case 2:
      return 3;
    case 4:
      return 2;
    case 5:
      return 8;
    case 6:
      return 9;
    default:
      return 0;
  }
}

std::uint16_t VirtualKeyOfXButton(unsigned button) {
  // Wheel buttons 4 to 7 match none of these and fall through to 0.
  for (std::uint8_t virtualKey : {1, 2, 4, 5, 6}) {
    if (XButtonOfVirtualKey(virtualKey) == button) return virtualKey;
  }
  return 0;
}
