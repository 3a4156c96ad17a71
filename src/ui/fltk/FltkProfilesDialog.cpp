#include "ui/fltk/FltkProfilesDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include <memory>

#include "ui/ProfileDialogLayout.h"
#include "ui/fltk/FltkControls.h"
#include "ui/fltk/FltkDialogWidgets.h"

void ShowFltkProfilesDialog(const DialogLook& look, const std::vector<Profile>& profiles,
                            const ProfileDefaults& defaults, const SystemServices& system,
                            const std::function<bool(const std::function<void()>&)>& run,
                            const std::function<void(const std::vector<Profile>&)>& take) {
  namespace pl = profile_layout;
  const Fl_Font font = look.font;
  const int dpi = look.dpi;
  Fl_Window dialog(ScaleForDpi(pl::ClientWidth, dpi), ScaleForDpi(pl::ClientHeight, dpi),
                   Say(pl::Title, look.language));
  // Created in tab order.
  auto* list = Place<Fl_Hold_Browser>(pl::lstProfiles, look);
  list->textfont(font);
  list->textsize(ScaleForDpi(layout::FontHeight, dpi));
  list->when(FL_WHEN_CHANGED);
  auto* add = Place<Fl_Button>(pl::btnAdd, look);
  auto* remove = Place<Fl_Button>(pl::btnDelete, look);
  const auto field = [&](const layout::Control& label, const layout::Control& input,
                         int maxLength = 0) {
    PlaceLabel(label, look);
    return PlaceField(input, look, maxLength);
  };
  Fl_Input* name = field(pl::lblName, pl::txtName);
  Fl_Input* exe = field(pl::lblExe, pl::txtExe);
  Fl_Input* windowClass = field(pl::lblClass, pl::txtClass);
  Fl_Input* title = field(pl::lblTitle, pl::txtTitle);
  auto* fromWindow = Place<Fl_Button>(pl::btnFromWindow, look);
  Fl_Box* watch = PlaceLabel(pl::lblWatch, look);
  PlaceLabel(pl::lblPuncher, look);
  auto* puncher = Place<Fl_Input_Choice>(pl::cmbPuncher, look);
  puncher->textfont(font);
  puncher->textsize(ScaleForDpi(layout::FontHeight, dpi));
  puncher->menubutton()->textfont(font);
  puncher->menubutton()->textsize(ScaleForDpi(layout::KeyListItemHeight, dpi));
  puncher->menubutton()->clear_visible_focus();
  auto* shift = Place<Fl_Check_Button>(pl::chkShift, look);
  auto* ctrl = Place<Fl_Check_Button>(pl::chkCTRL, look);
  auto* alt = Place<Fl_Check_Button>(pl::chkAlt, look);
  Fl_Input* punchTime = field(pl::lblPunchTime, pl::txtPunchTime, layout::IntervalMaxLength);
  Fl_Input* pressTime = field(pl::lblPressTime, pl::txtPressTime, layout::IntervalMaxLength);
  PlaceLabel(pl::notePressTime, look);
  Fl_Input* count = field(pl::lblCount, pl::txtCount, layout::IntervalMaxLength);
  PlaceLabel(pl::noteCount, look);
  auto* scanCodes = Place<Fl_Check_Button>(pl::chkScanCodes, look);
  auto* ok = Place<Fl_Return_Button>(pl::Ok, look);
  auto* cancel = Place<Fl_Button>(pl::Cancel, look);
  dialog.end();
  dialog.set_modal();

  FltkListBox lstProfiles(*list);
  FltkTextInput txtName(*name), txtExe(*exe), txtClass(*windowClass), txtTitle(*title);
  FltkLabel lblWatch(*watch);
  FltkComboBox cmbPuncher(*puncher);
  FltkCheckBox chkShift(*shift), chkCTRL(*ctrl), chkAlt(*alt), chkScanCodes(*scanCodes);
  FltkTextInput txtPunchTime(*punchTime), txtPressTime(*pressTime), txtCount(*count);
  std::unique_ptr<ProfileEditor> editor;
  run([&] {
    editor = std::make_unique<ProfileEditor>(
        ProfileDialogControls{lstProfiles, txtName, txtExe, txtClass, txtTitle, lblWatch,
                              cmbPuncher, chkShift, chkCTRL, chkAlt, txtPunchTime, txtPressTime,
                              txtCount, chkScanCodes},
        profiles, defaults, system.frontWindow, system.windowIdentities, system.tmrWatch);
  });

  bool done = false;
  Callbacks callbacks;
  const auto bind = [&](Fl_Widget& widget, void (ProfileEditor::*handler)()) {
    callbacks.bind(widget, [&, handler] {
      if (editor) run([&] { (editor.get()->*handler)(); });
    });
  };
  bind(*list, &ProfileEditor::lstProfilesChange);
  bind(*add, &ProfileEditor::btnAddClick);
  bind(*remove, &ProfileEditor::btnDeleteClick);
  bind(*fromWindow, &ProfileEditor::btnFromWindowClick);
  callbacks.bind(*ok, [&] {
    if (editor && run([&] { take(editor->OkProfiles()); })) done = true;
  });
  callbacks.bind(*cancel, [&] { done = true; });
  // Escape and the window's close button cancel.
  callbacks.bind(dialog, [&] { done = true; });
  PlaceOverMainWindow(dialog);
  dialog.show();
  list->take_focus();
  while (!done && dialog.shown()) Fl::wait();
  editor.reset();
}
