#include "ui/win32/Win32ProfilesDialog.h"

#include <commctrl.h>

#include <memory>

#include "ui/ProfileDialogLayout.h"
#include "ui/win32/Win32Controls.h"
#include "ui/win32/Win32ModalDialog.h"

namespace {
constexpr int kDropDownItems = 8;
}  // namespace

void ShowProfilesDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                        const std::vector<Profile>& profiles, const ProfileDefaults& defaults,
                        const SystemServices& system,
                        const std::function<bool(const std::function<void()>&)>& run,
                        const std::function<void(const std::vector<Profile>&)>& take) {
  namespace pl = profile_layout;
  std::unique_ptr<ProfileEditor> editor;
  Win32ModalDialog* self = nullptr;
  const auto handle = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND || !editor) return false;
    const int id = LOWORD(wParam);
    const auto click = [&](void (ProfileEditor::*handler)()) {
      run([&] { (editor.get()->*handler)(); });
      return true;
    };
    if (id == IDOK) {
      if (run([&] { take(editor->OkProfiles()); })) self->close();
      return true;
    }
    if (id == IDCANCEL) {
      self->close();
      return true;
    }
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
  constexpr DWORD labelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  constexpr DWORD editStyle = WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD checkStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD buttonStyle = WS_TABSTOP | BS_PUSHBUTTON;
  const auto field = [&](const layout::Control& label, const layout::Control& edit) {
    dialog.create(L"STATIC", labelStyle, 0, label);
    return dialog.create(L"EDIT", editStyle, WS_EX_CLIENTEDGE, edit);
  };
  // Created in tab order.
  const HWND list =
      dialog.create(L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE, pl::lstProfiles);
  dialog.create(L"BUTTON", buttonStyle, 0, pl::btnAdd);
  dialog.create(L"BUTTON", buttonStyle, 0, pl::btnDelete);
  Win32TextInput txtName(field(pl::lblName, pl::txtName));
  Win32TextInput txtExe(field(pl::lblExe, pl::txtExe));
  Win32TextInput txtClass(field(pl::lblClass, pl::txtClass));
  Win32TextInput txtTitle(field(pl::lblTitle, pl::txtTitle));
  dialog.create(L"BUTTON", buttonStyle, 0, pl::btnFromWindow);
  Win32Label lblWatch(dialog.create(L"STATIC", labelStyle, 0, pl::lblWatch));
  dialog.create(L"STATIC", labelStyle, 0, pl::lblPuncher);
  Win32ComboBox cmbPuncher(
      dialog.create(WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
                    pl::cmbPuncher, kDropDownItems * layout::KeyListItemHeight + 2));
  Win32CheckBox chkShift(dialog.create(L"BUTTON", checkStyle, 0, pl::chkShift));
  Win32CheckBox chkCTRL(dialog.create(L"BUTTON", checkStyle, 0, pl::chkCTRL));
  Win32CheckBox chkAlt(dialog.create(L"BUTTON", checkStyle, 0, pl::chkAlt));
  const HWND punchTime = field(pl::lblPunchTime, pl::txtPunchTime);
  const HWND pressTime = field(pl::lblPressTime, pl::txtPressTime);
  dialog.create(L"STATIC", labelStyle, 0, pl::notePressTime);
  const HWND count = field(pl::lblCount, pl::txtCount);
  dialog.create(L"STATIC", labelStyle, 0, pl::noteCount);
  Win32CheckBox chkScanCodes(dialog.create(L"BUTTON", checkStyle, 0, pl::chkScanCodes));
  dialog.create(L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, pl::Ok);
  dialog.create(L"BUTTON", buttonStyle, 0, pl::Cancel);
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
        profiles, defaults, system.frontWindow, system.windowIdentities, system.timers.tmrWatch);
  });
  dialog.run(list);
  editor.reset();
}
