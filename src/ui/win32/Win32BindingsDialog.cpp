#include "ui/win32/Win32BindingsDialog.h"

#include <commctrl.h>

#include <memory>

#include "ui/BindingDialogLayout.h"
#include "ui/win32/Win32Controls.h"
#include "ui/win32/Win32ModalDialog.h"

namespace {
constexpr int kDropDownItems = 8;
}  // namespace

void ShowBindingsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                        const std::vector<Binding>& bindings, const BindingDefaults& defaults,
                        const std::function<bool(const std::function<void()>&)>& run,
                        const std::function<void(const std::vector<Binding>&)>& take) {
  namespace bl = binding_layout;
  std::unique_ptr<BindingEditor> editor;
  Win32ModalDialog* self = nullptr;
  const auto handle = [&](UINT message, WPARAM wParam, LPARAM) {
    if (message != WM_COMMAND || !editor) return false;
    const int id = LOWORD(wParam);
    const auto click = [&](void (BindingEditor::*handler)()) {
      run([&] { (editor.get()->*handler)(); });
      return true;
    };
    if (id == IDOK) {
      if (run([&] { take(editor->OkBindings()); })) self->close();
      return true;
    }
    if (id == IDCANCEL) {
      self->close();
      return true;
    }
    if (id == bl::lstBindings.id && HIWORD(wParam) == LBN_SELCHANGE) {
      return click(&BindingEditor::lstBindingsChange);
    }
    if (HIWORD(wParam) != BN_CLICKED) return false;
    if (id == bl::btnAdd.id) return click(&BindingEditor::btnAddClick);
    if (id == bl::btnDelete.id) return click(&BindingEditor::btnDeleteClick);
    return false;
  };
  Win32ModalDialog dialog(instance, L"KeyhammerBindings", owner, font, dpi, defaults.language,
                          bl::Title, bl::ClientWidth, bl::ClientHeight, handle);
  self = &dialog;
  constexpr DWORD labelStyle = SS_LEFTNOWORDWRAP | SS_NOPREFIX;
  constexpr DWORD editStyle = WS_TABSTOP | ES_AUTOHSCROLL;
  constexpr DWORD checkStyle = WS_TABSTOP | BS_AUTOCHECKBOX;
  constexpr DWORD buttonStyle = WS_TABSTOP | BS_PUSHBUTTON;
  const auto field = [&](const layout::Control& label, const layout::Control& edit) {
    dialog.create(L"STATIC", labelStyle, 0, label);
    return dialog.create(L"EDIT", editStyle, WS_EX_CLIENTEDGE, edit);
  };
  const auto keyBox = [&](const layout::Control& label, const layout::Control& box) {
    dialog.create(L"STATIC", labelStyle, 0, label);
    return dialog.create(WC_COMBOBOXW, WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL, 0,
                         box, kDropDownItems * layout::KeyListItemHeight + 2);
  };
  // Created in tab order.
  const HWND list =
      dialog.create(L"LISTBOX", WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                    WS_EX_CLIENTEDGE, bl::lstBindings);
  dialog.create(L"BUTTON", buttonStyle, 0, bl::btnAdd);
  dialog.create(L"BUTTON", buttonStyle, 0, bl::btnDelete);
  Win32TextInput txtName(field(bl::lblName, bl::txtName));
  Win32ComboBox cmbCheckKey(keyBox(bl::lblCheckKey, bl::cmbCheckKey));
  Win32ComboBox cmbPuncher(keyBox(bl::lblPuncher, bl::cmbPuncher));
  Win32CheckBox chkShift(dialog.create(L"BUTTON", checkStyle, 0, bl::chkShift));
  Win32CheckBox chkCTRL(dialog.create(L"BUTTON", checkStyle, 0, bl::chkCTRL));
  Win32CheckBox chkAlt(dialog.create(L"BUTTON", checkStyle, 0, bl::chkAlt));
  const HWND punchTime = field(bl::lblPunchTime, bl::txtPunchTime);
  const HWND pressTime = field(bl::lblPressTime, bl::txtPressTime);
  dialog.create(L"STATIC", labelStyle, 0, bl::notePressTime);
  const HWND count = field(bl::lblCount, bl::txtCount);
  dialog.create(L"STATIC", labelStyle, 0, bl::noteCount);
  const HWND jitter = field(bl::lblJitter, bl::txtJitter);
  dialog.create(L"STATIC", labelStyle, 0, bl::noteJitter);
  Win32CheckBox chkHold(dialog.create(L"BUTTON", checkStyle, 0, bl::chkHold));
  dialog.create(L"BUTTON", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, bl::Ok);
  dialog.create(L"BUTTON", buttonStyle, 0, bl::Cancel);
  for (HWND number : {punchTime, pressTime, count, jitter}) {
    SendMessageW(number, EM_LIMITTEXT, layout::IntervalMaxLength, 0);
  }
  Win32ListBox lstBindings(list);
  Win32TextInput txtPunchTime(punchTime), txtPressTime(pressTime), txtCount(count),
      txtJitter(jitter);
  run([&] {
    editor = std::make_unique<BindingEditor>(
        BindingDialogControls{lstBindings, txtName, cmbCheckKey, cmbPuncher, chkShift, chkCTRL,
                              chkAlt, txtPunchTime, txtPressTime, txtCount, txtJitter, chkHold},
        bindings, defaults);
  });
  dialog.run(list);
  editor.reset();
}
