#include "keys/KeySides.h"

bool IsEventOfKey(std::int32_t key, std::uint16_t eventKey) {
  if (key == eventKey) return true;
  if (key < 16 || key > 18) return false;
  const int left = 160 + 2 * (key - 16);
  return eventKey == left || eventKey == left + 1;
}
