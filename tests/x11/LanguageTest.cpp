// The interface in English: the option, every text switching at once, and each text fitting
// its control at the layout's size and at twice it.
// GoogleTest (through the driver) before Xlib, whose macros (None, Bool) would break it.
#include "X11Driver.h"

#include <string>
#include <vector>

#include "DrawnText.h"
#include "text/Catalogue.h"
#include "ui/DetailsDialogLayout.h"
#include "ui/ProfileDialogLayout.h"

namespace {

// How a control shows its text: a label from its left edge, a button centred with a margin
// each side, a check box after its square.
enum class Kind { Label, Button, CheckBox };

struct Fitted {
  layout::Control control;
  Kind kind;
  std::vector<Text> texts;
  int fontHeight = layout::FontHeight;
};

// The room a control leaves its text, in layout pixels.
int Room(const Fitted& fitted) {
  const layout::Box box = layout::BoxFor(fitted.control, Language::English);
  switch (fitted.kind) {
    case Kind::Label:
      return box.width;
    case Kind::Button:
      return box.width - 8;
    case Kind::CheckBox:
      return box.width - box.height;
  }
  return 0;
}

std::vector<Fitted> EnglishTexts() {
  namespace pl = profile_layout;
  const details_layout::Row row = details_layout::RowAt(0);
  std::vector<Fitted> fitted = {
      {layout::Label1, Kind::Label, {Text::CheckKeyLabel}},
      {layout::Label2, Kind::Label, {Text::PunchKeyLabel}},
      {layout::Label3, Kind::Label, {Text::ScanIntervalLabel}},
      {layout::Label4, Kind::Label, {Text::PunchIntervalLabel}},
      {layout::lblBtn,
       Kind::Label,
       {Text::SettingsButton, Text::ApplyButton},
       layout::ButtonFontHeightFor(Language::English)},
      {layout::chkShift, Kind::CheckBox, {Text::Shift}},
      {layout::chkCTRL, Kind::CheckBox, {Text::Ctrl}},
      {layout::chkAlt, Kind::CheckBox, {Text::Alt}},
      // The key lists beside their drop-down button, a square.
      {{0, {0, 0, layout::cmbPuncher.box.width - layout::cmbPuncher.box.height, 1}, Text::Blank},
       Kind::Label,
       {Text::LeftButton, Text::RightButton, Text::MiddleButton, Text::X1Button, Text::X2Button}},
      {row.label, Kind::Label, {Text::PressTimeLabel, Text::CountLabel}},
      {row.note, Kind::Label, {Text::PressTimeNote, Text::CountNote}},
      {details_layout::Ok(2), Kind::Button, {Text::Ok}},
      {details_layout::Cancel(2), Kind::Button, {Text::Cancel}},
      {pl::lblWatch, Kind::Label, {Text::Watching, Text::NoWindow}},
      {pl::txtName, Kind::Label, {Text::NewProfileName}},
      {pl::notePressTime, Kind::Label, {Text::PressTimeNote, Text::CountNote}},
  };
  // The status panel's text is centred and clears the indicator on both sides.
  const int indicatorEnd = layout::shpOnOff.left + layout::shpOnOff.width + 1;
  const layout::Box panel = layout::BoxFor(layout::pnlAct, Language::English);
  fitted.push_back({{0, {0, 0, panel.width - 2 * indicatorEnd, 1}, Text::Blank},
                    Kind::Label,
                    {Text::RunningStatus, Text::PausedStatus, Text::WaitingStatus}});
  for (const layout::Control& control :
       {pl::btnAdd, pl::btnDelete, pl::lblName, pl::lblExe, pl::lblClass, pl::lblTitle,
        pl::btnFromWindow, pl::lblPuncher, pl::chkShift, pl::chkCTRL, pl::chkAlt, pl::lblPunchTime,
        pl::lblPressTime, pl::lblCount, pl::noteCount, pl::chkScanCodes, pl::Ok, pl::Cancel}) {
    const bool check = control.id == pl::chkShift.id || control.id == pl::chkCTRL.id ||
                       control.id == pl::chkAlt.id || control.id == pl::chkScanCodes.id;
    const bool button = control.id == pl::btnAdd.id || control.id == pl::btnDelete.id ||
                        control.id == pl::btnFromWindow.id || control.id == pl::Ok.id ||
                        control.id == pl::Cancel.id;
    fitted.push_back({control,
                      check    ? Kind::CheckBox
                      : button ? Kind::Button
                               : Kind::Label,
                      {control.caption}});
  }
  return fitted;
}

// Measured as the program measures: FLTK's width of the text in the program's face, at the
// character height the program draws it at, against the room its control leaves.
TEST_F(KeyhammerX11, EveryEnglishTextFitsItsControlAtOneAndTwoTimesTheDesignsSize) {
  struct Case {
    Measured text;
    int room;
    int scale;
  };
  std::vector<Case> cases;
  for (const int scale : {1, 2}) {
    for (const Fitted& fitted : EnglishTexts()) {
      for (const Text text : fitted.texts) {
        cases.push_back({{Say(text, Language::English), fitted.fontHeight * scale},
                         Room(fitted) * scale,
                         scale});
      }
    }
  }
  std::vector<Measured> texts;
  for (const Case& c : cases) texts.push_back(c.text);
  const std::vector<int> widths = TextWidths(texts);
  std::size_t tightest = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    EXPECT_LE(widths[i], c.room) << c.text.text << " at " << c.scale << "x";
    if (c.room - widths[i] < cases[tightest].room - widths[tightest]) tightest = i;
  }
  std::printf("%zu texts measured; the tightest: \"%s\" at %dx, %d of %d px\n", cases.size(),
              cases[tightest].text.text.c_str(), cases[tightest].scale, widths[tightest],
              cases[tightest].room);
}

// The error box sizes itself to its message: its width is the English message's.
}  // namespace
