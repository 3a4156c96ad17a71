#pragma once

#include "ui/MainWindowLayout.h"

// The details dialog (the press time and the count of presses), in pixels at 96 dots per inch.
// Both toolkits lay it out from these.
namespace details_layout {

inline constexpr const char* Title = "連打の詳細";
inline constexpr int ClientWidth = 244;
inline constexpr int ClientHeight = 98;

inline constexpr layout::Control PressTimeLabel{201, {8, 12, 92, 12}, "押す時間(ms)"};
inline constexpr layout::Control PressTimeField{202, {104, 8, 50, 20}, ""};
inline constexpr layout::Control PressTimeNote{203, {160, 12, 80, 12}, "0: 間隔の半分"};
inline constexpr layout::Control CountLabel{204, {8, 40, 92, 12}, "連打回数"};
inline constexpr layout::Control CountField{205, {104, 36, 50, 20}, ""};
inline constexpr layout::Control CountNote{206, {160, 40, 80, 12}, "0: 無制限"};
// The identifiers of the system's OK and Cancel.
inline constexpr layout::Control Ok{1, {86, 68, 70, 22}, "OK"};
inline constexpr layout::Control Cancel{2, {164, 68, 72, 22}, "キャンセル"};
// As the interval boxes.
inline constexpr int FieldMaxLength = layout::IntervalMaxLength;

}  // namespace details_layout
