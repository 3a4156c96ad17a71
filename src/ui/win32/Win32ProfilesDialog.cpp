/*
 * Builds the dialog's controls, hands them to a ProfileEditor and forwards their notifications to
 * it until the dialog closes. Every control must exist before the editor is made, since its
 * constructor is given all their wrappers, while the command handler is needed earlier, to
 * construct the dialog itself. The handler therefore captures the editor and dialog pointers by
 * reference and sees them once they are filled in.
 */
#include "ui/win32/Win32ProfilesDialog.h"

#include <memory>

#include "ui/ProfileDialogLayout.h"
#include "ui/win32/Win32Controls.h"
#include "ui/win32/Win32ModalDialog.h"

void ShowProfilesDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                        const std::vector<Profile>& profiles, const ProfileDefaults& defaults,
                        const FrontWindowServices& frontWindows,
                        const std::function<bool(const std::function<void()>&)>& run,
                        const std::function<void(const std::vector<Profile>&)>& take) {
  namespace pl = profile_layout;
  std::unique_ptr<ProfileEditor> editor;
  Win32ModalDialog* self = nullptr;
  const auto handle = [&](UINT message, WPARAM wParam, LPARAM) {
    // make_unique assigns only after the constructor returns, so notifications raised while the
    // controls are created or the editor first fills them find it null and go unhandled.
    if (message != WM_COMMAND || !editor) return false;
    const int id = LOWORD(wParam);
    const auto click = [&](void (ProfileEditor::*handler)()) {
      run([&] { (editor.get()->*handler)(); });
      // The command counts as handled even when run reported an error.
      return true;
    };
    if (id == IDOK) {
      // OkProfiles and take share one run call, so an error in either keeps the dialog open with
      // its edits.
      if (run([&] { take(editor->OkProfiles()); })) self->close();
      return true;
    }
    // Closes without calling take, so the edits are dropped.
    if (id == IDCANCEL) {
      self->close();
      return true;
    }
    // Must precede the BN_CLICKED test, which would turn a selection change away.
    if (id == pl::lstProfiles.id && HIWORD(wParam) == LBN_SELCHANGE) {
      return click(&ProfileEditor::lstProfilesChange);
    }
    if (HIWORD(wParam) != BN_CLICKED) return false;
    if (id == pl::btnAdd.id) return click(&ProfileEditor::btnAddClick);
    if (id == pl::btnDelete.id) return click(&ProfileEditor::btnDeleteClick);
    if (id == pl::btnFromWindow.id) return click(&ProfileEditor::btnFromWindowClick);
    return false;
  };
  Win32ModalDialog dialog(instance, L"KeyhammerProfiles", owner, font, dpi, defaults.language,
                          pl::Title, pl::ClientWidth, pl::ClientHeight, handle);
  self = &dialog;
  // Created in tab order.
  const HWND list = dialog.listBox(pl::lstProfiles);
  dialog.button(pl::btnAdd);
  dialog.button(pl::btnDelete);
  Win32TextInput txtName(dialog.field(pl::lblName, pl::txtName));
  Win32TextInput txtExe(dialog.field(pl::lblExe, pl::txtExe));
  Win32TextInput txtClass(dialog.field(pl::lblClass, pl::txtClass));
  Win32TextInput txtTitle(dialog.field(pl::lblTitle, pl::txtTitle));
  dialog.button(pl::btnFromWindow);
  Win32Label lblWatch(dialog.label(pl::lblWatch));
  Win32ComboBox cmbPuncher(dialog.keyBox(pl::lblPuncher, pl::cmbPuncher));
  Win32CheckBox chkShift(dialog.checkBox(pl::chkShift));
  Win32CheckBox chkCTRL(dialog.checkBox(pl::chkCTRL));
  Win32CheckBox chkAlt(dialog.checkBox(pl::chkAlt));
  const HWND punchTime = dialog.field(pl::lblPunchTime, pl::txtPunchTime);
  const HWND pressTime = dialog.field(pl::lblPressTime, pl::txtPressTime);
  dialog.label(pl::notePressTime);
  const HWND count = dialog.field(pl::lblCount, pl::txtCount);
  dialog.label(pl::noteCount);
  Win32CheckBox chkScanCodes(dialog.checkBox(pl::chkScanCodes));
  dialog.defaultButton(pl::Ok);
  dialog.button(pl::Cancel);
  // EM_LIMITTEXT bounds what a user types, not text set by the program.
  for (HWND number : {punchTime, pressTime, count}) {
    SendMessageW(number, EM_LIMITTEXT, layout::IntervalMaxLength, 0);
  }
  Win32ListBox lstProfiles(list);
  Win32TextInput txtPunchTime(punchTime), txtPressTime(pressTime), txtCount(count);
  run([&] {
    editor = std::make_unique<ProfileEditor>(
        ProfileDialogControls{lstProfiles, txtName, txtExe, txtClass, txtTitle, lblWatch,
                              cmbPuncher, chkShift, chkCTRL, chkAlt, txtPunchTime, txtPressTime,
                              txtCount, chkScanCodes},
        profiles, defaults, frontWindows.frontWindow, frontWindows.windowIdentities,
        frontWindows.watch);
  });
  dialog.run(list);
  // The editor is declared before the dialog and wrappers, so without this it would be destroyed
  // after them.
  editor.reset();
}
