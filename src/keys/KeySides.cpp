/*
 * Decides whether two key codes can report the same press: IsEventOfKey is a one-way test, and
 * KeysOverlap tries it in both directions.
 */
#include "keys/KeySides.h"

namespace {
constexpr std::int32_t kHankakuA = 243, kHankakuB = 244;

bool IsHankaku(std::int32_t key) {
  return key == kHankakuA || key == kHankakuB;
}
}  // namespace

bool IsEventOfKey(std::int32_t key, std::uint16_t eventKey) {
  if (key == eventKey) return true;
  if (IsHankaku(key)) return IsHankaku(eventKey);
  if (key < 16 || key > 18) return false;
  // Ctrl, 17, gives 160 + 2 * 1 = 162 for its left key and 163 for its right.
  const int left = 160 + 2 * (key - 16);
  return eventKey == left || eventKey == left + 1;
}

bool KeysOverlap(std::int32_t a, std::int32_t b) {
  const auto event = [](std::int32_t key) { return key >= 0 && key <= 0xFFFF; };
  if (a == b) return true;
  return (event(b) && IsEventOfKey(a, static_cast<std::uint16_t>(b))) ||
         (event(a) && IsEventOfKey(b, static_cast<std::uint16_t>(a)));
}
