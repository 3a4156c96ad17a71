#pragma once

#include <cstdint>

// Whether an event of `eventKey` is one of `key`: the key itself, or, for Shift, Ctrl and Alt
// (16, 17, 18), either of their left and right keys (160 to 165), which the key state reads
// as the generic key too.
bool IsEventOfKey(std::int32_t key, std::uint16_t eventKey);
