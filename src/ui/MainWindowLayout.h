#pragma once

#include "desktop/DpiScale.h"
#include "settings/MainSettings.h"
#include "text/Catalogue.h"

// The main window as laid out, in pixels at 96 dots per inch, in the window's client
// coordinates. Every toolkit lays the window out from these.
namespace layout {

struct Box {
  int left;
  int top;
  int width;
  int height;
};

// The box at the screen's resolution.
inline Box ScaleForDpi(const Box& box, int dpi) {
  return {::ScaleForDpi(box.left, dpi), ::ScaleForDpi(box.top, dpi), ::ScaleForDpi(box.width, dpi),
          ::ScaleForDpi(box.height, dpi)};
}

struct Control {
  int id;  // the control's identifier in the window, stable for tools that drive it
  Box box;
  Text caption;
};

inline constexpr int ClientWidth = 297;
inline constexpr int ClientHeight = 73;
inline constexpr const char* InitialCaption = "Keyhammer";
inline constexpr const char* FontFace = "ＭＳ Ｐゴシック";
inline constexpr int FontHeight = 12;  // character height
inline constexpr int ButtonFontHeight = 15;
inline constexpr int KeyListItemHeight = 12;
inline constexpr int IntervalMaxLength = kIntervalDigits;

inline constexpr Control Label1{101, {4, 8, 48, 12}, Text::CheckKeyLabel};
inline constexpr Control Label2{102, {4, 32, 48, 12}, Text::PunchKeyLabel};
inline constexpr Control Label3{103, {172, 8, 71, 12}, Text::ScanIntervalLabel};
inline constexpr Control Label4{104, {172, 32, 71, 12}, Text::PunchIntervalLabel};
inline constexpr Control lblKeyCode{105, {4, 60, 26, 12}, Text::KeyCodeLabel};
inline constexpr Control lblBtn{106, {260, 56, 30, 15}, Text::SettingsButton};

// In tab order.
inline constexpr Control cmbCheckKey{110, {56, 4, 101, 20}, Text::Blank};
inline constexpr Control cmbPuncher{111, {56, 28, 101, 20}, Text::Blank};
inline constexpr Control txtCheckKeyTime{112, {248, 4, 45, 20}, Text::Blank};
inline constexpr Control txtPunchTime{113, {248, 28, 45, 20}, Text::Blank};
inline constexpr Control pnlAct{114, {176, 52, 69, 17}, Text::Blank};
inline constexpr Control chkShift{115, {32, 48, 45, 13}, Text::Shift};
inline constexpr Control chkCTRL{116, {84, 48, 45, 13}, Text::Ctrl};
inline constexpr Control chkAlt{117, {132, 48, 41, 13}, Text::Alt};

// English words are wider, and the bottom row makes room for them: "Settings" takes the
// window's font and ends where the inputs do; Ctrl and Alt close up on Shift, and the status
// panel takes the room they leave, so that "Running", centred, clears the indicator.
inline constexpr Box chkCTRLEnglish{80, 48, 42, 13};
inline constexpr Box chkAltEnglish{126, 48, 33, 13};
inline constexpr Box pnlActEnglish{163, 52, 79, 17};
inline constexpr Box lblBtnEnglish{246, 57, 47, 13};

// Where the control goes for the texts of a language.
constexpr Box BoxFor(const Control& control, Language language) {
  if (language == Language::English) {
    if (control.id == chkCTRL.id) return chkCTRLEnglish;
    if (control.id == chkAlt.id) return chkAltEnglish;
    if (control.id == pnlAct.id) return pnlActEnglish;
    if (control.id == lblBtn.id) return lblBtnEnglish;
  }
  return control.box;
}

// The button's character height in a language.
constexpr int ButtonFontHeightFor(Language language) {
  return language == Language::English ? FontHeight : ButtonFontHeight;
}

// The indicator, in the panel's coordinates; taller than the panel, so it is clipped to a bar.
inline constexpr Box shpOnOff{4, -4, 9, 25};

}  // namespace layout
