/*
 * Tests the key against the punch key's low byte, where 321 becomes 65, then against each held
 * modifier.
 */
#include "keys/SentKeys.h"

#include "keys/KeySides.h"

bool IsSentByRun(std::int32_t key, std::int32_t punchKey, const ModifierSet& modifiers) {
  if (KeysOverlap(key, punchKey & 0xFF)) return true;
  return (modifiers.shift && KeysOverlap(key, kShiftCode)) ||
         (modifiers.ctrl && KeysOverlap(key, kCtrlCode)) ||
         (modifiers.alt && KeysOverlap(key, kAltCode));
}
