/*
 * Fixes the place, identifier and caption of each control in the dialog as compile-time constants.
 * The list and its two buttons fill a left column from 8 to 128; the labels start at 136 and the
 * inputs at 220, and the right column ends at 372, which leaves a margin of 8 in the width of 380.
 * Boxes are left, top, width, height, so moving one means checking its neighbours by hand.
 */
#pragma once

#include "settings/Options.h"
#include "ui/MainWindowLayout.h"

// The per-program settings dialog, in pixels at 96 dots per inch: the list of profiles on the
// left, the selected one's match keys and settings on the right. Both toolkits lay it out from
// these.
namespace profile_layout {

inline constexpr Text Title = Text::ProfilesTitle;
inline constexpr int ClientWidth = 380;
inline constexpr int ClientHeight = 322;

inline constexpr layout::Control lstProfiles{301, {8, 8, 120, 250}, Text::Blank};
inline constexpr layout::Control btnAdd{302, {8, 264, 58, 22}, Text::AddProfile};
// The two buttons span the list exactly: 8 + 58 is 66, a gap of 4 gives 70, and 70 + 58 is 128,
// the list's right edge.
inline constexpr layout::Control btnDelete{303, {70, 264, 58, 22}, Text::DeleteProfile};

inline constexpr layout::Control lblName{310, {136, 12, 80, 12}, Text::ProfileName};
// An input of height 20 starts 4 above its label of height 12, which centres the label beside it;
// the rows follow every 24.
inline constexpr layout::Control txtName{311, {220, 8, 152, 20}, Text::Blank};
inline constexpr layout::Control lblExe{312, {136, 36, 80, 12}, Text::ProfileProgram};
inline constexpr layout::Control txtExe{313, {220, 32, 152, 20}, Text::Blank};
inline constexpr layout::Control lblClass{314, {136, 60, 80, 12}, Text::ProfileClass};
inline constexpr layout::Control txtClass{315, {220, 56, 152, 20}, Text::Blank};
inline constexpr layout::Control lblTitle{316, {136, 84, 80, 12}, Text::ProfileTitle};
inline constexpr layout::Control txtTitle{317, {220, 80, 152, 20}, Text::Blank};
inline constexpr layout::Control btnFromWindow{318, {220, 104, 152, 22}, Text::FromFrontWindow};
// Blank because the text is set while the dialog waits for a window.
inline constexpr layout::Control lblWatch{319, {136, 132, 236, 12}, Text::Blank};

inline constexpr layout::Control lblPuncher{320, {136, 154, 80, 12}, Text::PunchKeyLabel};
inline constexpr layout::Control cmbPuncher{321, {220, 150, 101, 20}, Text::Blank};
inline constexpr layout::Control chkShift{322, {220, 176, 45, 13}, Text::Shift};
inline constexpr layout::Control chkCTRL{323, {272, 176, 45, 13}, Text::Ctrl};
inline constexpr layout::Control chkAlt{324, {324, 176, 41, 13}, Text::Alt};
inline constexpr layout::Control lblPunchTime{325, {136, 198, 80, 12}, Text::PunchIntervalLabel};
inline constexpr layout::Control txtPunchTime{326, {220, 194, 50, 20}, Text::Blank};
inline constexpr layout::Control lblPressTime{
    327, {136, 222, 80, 12}, RowOf(Option::PressTime).text};
inline constexpr layout::Control txtPressTime{328, {220, 218, 50, 20}, Text::Blank};
// Starts 6 after the number field, which ends at 270, and runs to the right margin at 372.
inline constexpr layout::Control notePressTime{
    329, {276, 222, 96, 12}, RowOf(Option::PressTime).note};
inline constexpr layout::Control lblCount{330, {136, 246, 80, 12}, RowOf(Option::Count).text};
inline constexpr layout::Control txtCount{331, {220, 242, 50, 20}, Text::Blank};
inline constexpr layout::Control noteCount{332, {276, 246, 96, 12}, RowOf(Option::Count).note};
inline constexpr layout::Control chkScanCodes{
    333, {220, 268, 152, 13}, RowOf(Option::ScanCodes).text};

// The identifiers of the system's OK and Cancel.
inline constexpr layout::Control Ok{1, {222, 292, 70, 22}, Text::Ok};
// Ends at 372 across and 314 down, 8 short of the client area both ways.
inline constexpr layout::Control Cancel{2, {300, 292, 72, 22}, Text::Cancel};

}  // namespace profile_layout
