#pragma once

#include "settings/Options.h"
#include "ui/MainWindowLayout.h"

// The per-program settings dialog, in pixels at 96 dots per inch: the list of profiles on the
// left, the selected one's match keys and settings on the right. Both toolkits lay it out from
// these.
namespace profile_layout {

inline constexpr const char* Title = "ゲームごとの設定";
inline constexpr int ClientWidth = 380;
inline constexpr int ClientHeight = 322;

inline constexpr layout::Control lstProfiles{301, {8, 8, 120, 250}, ""};
inline constexpr layout::Control btnAdd{302, {8, 264, 58, 22}, "追加"};
inline constexpr layout::Control btnDelete{303, {70, 264, 58, 22}, "削除"};

inline constexpr layout::Control lblName{310, {136, 12, 72, 12}, "名前"};
inline constexpr layout::Control txtName{311, {212, 8, 160, 20}, ""};
inline constexpr layout::Control lblExe{312, {136, 36, 72, 12}, "プログラム"};
inline constexpr layout::Control txtExe{313, {212, 32, 160, 20}, ""};
inline constexpr layout::Control lblClass{314, {136, 60, 72, 12}, "クラス"};
inline constexpr layout::Control txtClass{315, {212, 56, 160, 20}, ""};
inline constexpr layout::Control lblTitle{316, {136, 84, 72, 12}, "タイトル"};
inline constexpr layout::Control txtTitle{317, {212, 80, 160, 20}, ""};
inline constexpr layout::Control btnFromWindow{318, {212, 104, 160, 22}, "前面のウィンドウから"};
inline constexpr layout::Control lblWatch{319, {136, 132, 236, 12}, ""};

inline constexpr layout::Control lblPuncher{320, {136, 154, 72, 12}, "連打キー"};
inline constexpr layout::Control cmbPuncher{321, {212, 150, 101, 20}, ""};
inline constexpr layout::Control chkShift{322, {212, 176, 45, 13}, "Shift"};
inline constexpr layout::Control chkCTRL{323, {264, 176, 45, 13}, "Ctrl"};
inline constexpr layout::Control chkAlt{324, {316, 176, 41, 13}, "Alt"};
inline constexpr layout::Control lblPunchTime{325, {136, 198, 72, 12}, "連打間隔(ms)"};
inline constexpr layout::Control txtPunchTime{326, {212, 194, 50, 20}, ""};
inline constexpr layout::Control lblPressTime{
    327, {136, 222, 72, 12}, RowOf(Option::PressTime).text};
inline constexpr layout::Control txtPressTime{328, {212, 218, 50, 20}, ""};
inline constexpr layout::Control notePressTime{
    329, {268, 222, 104, 12}, RowOf(Option::PressTime).note};
inline constexpr layout::Control lblCount{330, {136, 246, 72, 12}, RowOf(Option::Count).text};
inline constexpr layout::Control txtCount{331, {212, 242, 50, 20}, ""};
inline constexpr layout::Control noteCount{332, {268, 246, 104, 12}, RowOf(Option::Count).note};
inline constexpr layout::Control chkScanCodes{
    333, {212, 268, 160, 13}, RowOf(Option::ScanCodes).text};

// The identifiers of the system's OK and Cancel.
inline constexpr layout::Control Ok{1, {222, 292, 70, 22}, "OK"};
inline constexpr layout::Control Cancel{2, {300, 292, 72, 22}, "キャンセル"};

}  // namespace profile_layout
