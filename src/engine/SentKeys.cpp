/*
 * Tells whether a key is one a run sends: the low byte of its punch key, or a key matching a
 * modifier that is switched on.
 */
#include "engine/SentKeys.h"

#include "keys/KeySides.h"

bool IsSentByRun(std::int32_t key, std::int32_t punchKey, const ModifierSet& modifiers) {
  if (key == (punchKey & 0xFF)) return true;
  // Checked before the cast to 16 bits, which would otherwise turn 65552 into 16.
  if (key < 0 || key > 0xFFFF) return false;
  const auto sent = [key](std::int32_t modifier) {
    return IsEventOfKey(modifier, static_cast<std::uint16_t>(key));
  };
  return (modifiers.shift && sent(kShiftCode)) || (modifiers.ctrl && sent(kCtrlCode)) ||
         (modifiers.alt && sent(kAltCode));
}
