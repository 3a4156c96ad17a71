/*
 * Lets the user edit the list of profiles and hands the result to `take` when OK succeeds. The
 * FLTK widgets are wrapped in adapters, and a ProfileEditor works on those alone. Each call into
 * the editor goes through `run`, which answers whether the handler ran to its end. The function
 * returns once the dialog is closed; after Cancel, `take` is not called.
 */
#include "ui/fltk/FltkProfilesDialog.h"

#include <memory>

#include "ui/ProfileDialogLayout.h"
#include "ui/fltk/FltkControls.h"

void ShowFltkProfilesDialog(const DialogLook& look, const std::vector<Profile>& profiles,
                            const ProfileDefaults& defaults,
                            const FrontWindowServices& frontWindows,
                            const std::function<bool(const std::function<void()>&)>& run,
                            const std::function<void(const std::vector<Profile>&)>& take) {
  namespace pl = profile_layout;
  // Declared first and so destroyed last, after the editor and the adapters built on its widgets.
  FltkModalDialog dialog(look, pl::Title, pl::ClientWidth, pl::ClientHeight);
  constexpr int kNumber = layout::IntervalMaxLength;
  Fl_Hold_Browser* list = dialog.listBox(pl::lstProfiles);
  Fl_Button* add = dialog.button(pl::btnAdd);
  Fl_Button* remove = dialog.button(pl::btnDelete);
  FltkTextInput txtName(*dialog.field(pl::lblName, pl::txtName));
  FltkTextInput txtExe(*dialog.field(pl::lblExe, pl::txtExe));
  FltkTextInput txtClass(*dialog.field(pl::lblClass, pl::txtClass));
  FltkTextInput txtTitle(*dialog.field(pl::lblTitle, pl::txtTitle));
  Fl_Button* fromWindow = dialog.button(pl::btnFromWindow);
  FltkLabel lblWatch(*dialog.label(pl::lblWatch));
  FltkComboBox cmbPuncher(*dialog.keyBox(pl::lblPuncher, pl::cmbPuncher));
  FltkCheckBox chkShift(*dialog.checkBox(pl::chkShift)), chkCTRL(*dialog.checkBox(pl::chkCTRL)),
      chkAlt(*dialog.checkBox(pl::chkAlt));
  FltkTextInput txtPunchTime(*dialog.field(pl::lblPunchTime, pl::txtPunchTime, kNumber));
  FltkTextInput txtPressTime(*dialog.field(pl::lblPressTime, pl::txtPressTime, kNumber));
  dialog.label(pl::notePressTime);
  FltkTextInput txtCount(*dialog.field(pl::lblCount, pl::txtCount, kNumber));
  dialog.label(pl::noteCount);
  FltkCheckBox chkScanCodes(*dialog.checkBox(pl::chkScanCodes));
  Fl_Button* ok = dialog.defaultButton(pl::Ok);
  Fl_Button* cancel = dialog.button(pl::Cancel);

  FltkListBox lstProfiles(*list);
  // Filled inside `run`, so that an error while it is built is handled like any handler's. The
  // pointer then stays null: the list and the buttons do nothing, OK does not close, and Cancel
  // still works.
  std::unique_ptr<ProfileEditor> editor;
  run([&] {
    editor = std::make_unique<ProfileEditor>(
        ProfileDialogControls{lstProfiles, txtName, txtExe, txtClass, txtTitle, lblWatch,
                              cmbPuncher, chkShift, chkCTRL, chkAlt, txtPunchTime, txtPressTime,
                              txtCount, chkScanCodes},
        profiles, defaults, frontWindows.frontWindow, frontWindows.windowIdentities,
        frontWindows.watch);
  });
  const auto bind = [&](Fl_Widget& widget, void (ProfileEditor::*handler)()) {
    // `handler` is copied because it is gone when bind returns; what is captured by reference
    // outlives dialog.run below.
    dialog.on(widget, [&, handler] {
      if (editor) run([&] { (editor.get()->*handler)(); });
    });
  };
  bind(*list, &ProfileEditor::lstProfilesChange);
  bind(*add, &ProfileEditor::btnAddClick);
  bind(*remove, &ProfileEditor::btnDeleteClick);
  bind(*fromWindow, &ProfileEditor::btnFromWindowClick);
  dialog.on(*ok, [&] {
    // An error in OkProfiles or in `take` leaves the dialog open with what was entered.
    if (editor && run([&] { take(editor->OkProfiles()); })) dialog.close();
  });
  dialog.on(*cancel, [&] { dialog.close(); });
  dialog.run(*list);
}
