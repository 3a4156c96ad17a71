#pragma once

#include <cstdint>

#include "keys/ModifierSet.h"

// The modifiers' virtual-key codes, as the engine sends them.
inline constexpr std::uint8_t kShiftCode = 16;
inline constexpr std::uint8_t kCtrlCode = 17;
inline constexpr std::uint8_t kAltCode = 18;

// Whether a run's own key events make `key` read as down: its punch key (as sent, its low 8
// bits), or a modifier it holds, whichever of the two keys names the other (KeysOverlap).
bool IsSentByRun(std::int32_t key, std::int32_t punchKey, const ModifierSet& modifiers);
