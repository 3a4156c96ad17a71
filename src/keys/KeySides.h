#pragma once

#include <cstdint>

// Whether an event of `eventKey` is one of `key`: the key itself; for Shift, Ctrl and Alt (16,
// 17, 18), either of their left and right keys (160 to 165), which the key state reads as the
// generic key too; and for 半角/全角, either of the two codes it reads as (243, 244), whichever
// state it toggles to.
bool IsEventOfKey(std::int32_t key, std::uint16_t eventKey);

// Whether a press of one key reads as a press of the other, either way round: the same key, a
// generic modifier and one of its sides, or the two codes of 半角/全角.
bool KeysOverlap(std::int32_t a, std::int32_t b);
