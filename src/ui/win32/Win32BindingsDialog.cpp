/*
 * Puts the bindings dialog together from Win32 controls and leaves its behaviour to a
 * BindingEditor. The controls are created and wrapped first, and the editor is built on the
 * wrappers; from then on handle turns WM_COMMAND messages into calls on the editor. Building the
 * editor, its click handlers and the handing over of the bindings go through the caller's run,
 * whose answer decides whether OK closes the dialog.
 */
#include "ui/win32/Win32BindingsDialog.h"

#include <memory>

#include "ui/BindingDialogLayout.h"
#include "ui/win32/Win32Controls.h"
#include "ui/win32/Win32ModalDialog.h"

void ShowBindingsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                        const std::vector<Binding>& bindings, const BindingDefaults& defaults,
                        const std::function<bool(const std::function<void()>&)>& run,
                        const std::function<void(const std::vector<Binding>&)>& take) {
  namespace bl = binding_layout;
  std::unique_ptr<BindingEditor> editor;
  // Needed because handle goes into the dialog's constructor, before there is a dialog to point
  // to.
  Win32ModalDialog* self = nullptr;
  const auto handle = [&](UINT message, WPARAM wParam, LPARAM) {
    // Creating and filling controls can already send commands; until the editor stands, they are
    // left unhandled.
    if (message != WM_COMMAND || !editor) return false;
    const int id = LOWORD(wParam);
    const auto click = [&](void (BindingEditor::*handler)()) {
      run([&] { (editor.get()->*handler)(); });
      return true;
    };
    if (id == IDOK) {
      // A false answer from run keeps the dialog open with what was entered.
      if (run([&] { take(editor->OkBindings()); })) self->close();
      return true;
    }
    if (id == IDCANCEL) {
      self->close();
      return true;
    }
    // Tested before the BN_CLICKED filter below, which would turn this list notification away.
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
  // Created in tab order.
  const HWND list = dialog.listBox(bl::lstBindings);
  dialog.button(bl::btnAdd);
  dialog.button(bl::btnDelete);
  Win32TextInput txtName(dialog.field(bl::lblName, bl::txtName));
  Win32ComboBox cmbCheckKey(dialog.keyBox(bl::lblCheckKey, bl::cmbCheckKey));
  Win32ComboBox cmbPuncher(dialog.keyBox(bl::lblPuncher, bl::cmbPuncher));
  Win32CheckBox chkShift(dialog.checkBox(bl::chkShift));
  Win32CheckBox chkCTRL(dialog.checkBox(bl::chkCTRL));
  Win32CheckBox chkAlt(dialog.checkBox(bl::chkAlt));
  const HWND punchTime = dialog.field(bl::lblPunchTime, bl::txtPunchTime);
  const HWND pressTime = dialog.field(bl::lblPressTime, bl::txtPressTime);
  dialog.label(bl::notePressTime);
  const HWND count = dialog.field(bl::lblCount, bl::txtCount);
  dialog.label(bl::noteCount);
  const HWND jitter = dialog.field(bl::lblJitter, bl::txtJitter);
  dialog.label(bl::noteJitter);
  Win32CheckBox chkHold(dialog.checkBox(bl::chkHold));
  dialog.defaultButton(bl::Ok);
  dialog.button(bl::Cancel);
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
  // Declared before the wrappers, the editor would otherwise be destroyed after them; this ends it
  // while the controls it works on still exist.
  editor.reset();
}
