#pragma once

// The X server numbers a physical key as its Linux input key code + 8.
inline constexpr unsigned XKeycodeOffset = 8;
