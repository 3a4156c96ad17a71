/*
 * Fixes the size, control boxes, identifiers and texts of the bindings dialog as compile-time
 * constants. Each control is an identifier, a box of left, top, width and height, and a text. The
 * boxes are absolute, so moving or resizing one means adjusting its neighbours and perhaps the
 * client size by hand.
 */
#pragma once

#include "settings/Options.h"
#include "ui/MainWindowLayout.h"

// The bindings dialog, in pixels at 96 dots per inch: the list of bindings on the left, the
// selected one's keys and rhythm on the right. Both toolkits lay it out from these.
namespace binding_layout {

inline constexpr Text Title = Text::BindingsTitle;
inline constexpr int ClientWidth = 380;
inline constexpr int ClientHeight = 298;

// The list spans x 8 to 128, and the two buttons below share that width: 8 to 66 and 70 to 128.
inline constexpr layout::Control lstBindings{401, {8, 8, 120, 226}, Text::Blank};
inline constexpr layout::Control btnAdd{402, {8, 240, 58, 22}, Text::AddProfile};
inline constexpr layout::Control btnDelete{403, {70, 240, 58, 22}, Text::DeleteProfile};

// Right-hand rows put labels at x 136 and fields at 220. A label sits 4 pixels below the top of
// its field, which centres its 12 pixels on the field's 20.
inline constexpr layout::Control lblName{410, {136, 12, 80, 12}, Text::ProfileName};
inline constexpr layout::Control txtName{411, {220, 8, 152, 20}, Text::Blank};
inline constexpr layout::Control lblCheckKey{412, {136, 36, 80, 12}, Text::CheckKeyLabel};
inline constexpr layout::Control cmbCheckKey{413, {220, 32, 101, 20}, Text::Blank};
inline constexpr layout::Control lblPuncher{414, {136, 60, 80, 12}, Text::PunchKeyLabel};
inline constexpr layout::Control cmbPuncher{415, {220, 56, 101, 20}, Text::Blank};
inline constexpr layout::Control chkShift{416, {220, 82, 45, 13}, Text::Shift};
inline constexpr layout::Control chkCTRL{417, {272, 82, 45, 13}, Text::Ctrl};
inline constexpr layout::Control chkAlt{418, {324, 82, 41, 13}, Text::Alt};
inline constexpr layout::Control lblPunchTime{419, {136, 104, 80, 12}, Text::PunchIntervalLabel};
inline constexpr layout::Control txtPunchTime{420, {220, 100, 50, 20}, Text::Blank};
// The label and note come from the option's own row, so a change of wording there shows here too.
inline constexpr layout::Control lblPressTime{
    421, {136, 128, 80, 12}, RowOf(Option::PressTime).text};
inline constexpr layout::Control txtPressTime{422, {220, 124, 50, 20}, Text::Blank};
// Notes start 6 pixels after the 50-pixel fields and end at 372, leaving the 8-pixel margin of the
// client width.
inline constexpr layout::Control notePressTime{
    423, {276, 128, 96, 12}, RowOf(Option::PressTime).note};
inline constexpr layout::Control lblCount{424, {136, 152, 80, 12}, RowOf(Option::Count).text};
inline constexpr layout::Control txtCount{425, {220, 148, 50, 20}, Text::Blank};
inline constexpr layout::Control noteCount{426, {276, 152, 96, 12}, RowOf(Option::Count).note};
inline constexpr layout::Control lblJitter{427, {136, 176, 80, 12}, RowOf(Option::Jitter).text};
inline constexpr layout::Control txtJitter{428, {220, 172, 50, 20}, Text::Blank};
inline constexpr layout::Control noteJitter{429, {276, 176, 96, 12}, RowOf(Option::Jitter).note};
inline constexpr layout::Control chkHold{430, {136, 200, 236, 13}, RowOf(Option::Hold).text};

// The identifiers of the system's OK and Cancel.
inline constexpr layout::Control Ok{1, {222, 268, 70, 22}, Text::Ok};
// Ends at 372 across and 290 down, 8 pixels inside the client area on both sides.
inline constexpr layout::Control Cancel{2, {300, 268, 72, 22}, Text::Cancel};

}  // namespace binding_layout
