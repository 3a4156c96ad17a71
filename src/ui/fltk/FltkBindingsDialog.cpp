/*
 * Builds the bindings dialog from the layout's controls, wraps its list, fields and boxes for the
 * window logic, and gives the wrappers to a BindingEditor that does the editing. Events of the
 * list and of the Add and Delete buttons reach the editor through `run`; OK passes the editor's
 * bindings to `take`. The widgets come first, then the editor, then the callbacks, with dialog.run
 * last, because the callbacks refer to this function's locals.
 */
#include "ui/fltk/FltkBindingsDialog.h"

#include <memory>

#include "ui/BindingDialogLayout.h"
#include "ui/fltk/FltkControls.h"

void ShowFltkBindingsDialog(const DialogLook& look, const std::vector<Binding>& bindings,
                            const BindingDefaults& defaults,
                            const std::function<bool(const std::function<void()>&)>& run,
                            const std::function<void(const std::vector<Binding>&)>& take) {
  namespace bl = binding_layout;
  FltkModalDialog dialog(look, bl::Title, bl::ClientWidth, bl::ClientHeight);
  constexpr int kNumber = layout::IntervalMaxLength;
  Fl_Hold_Browser* list = dialog.listBox(bl::lstBindings);
  Fl_Button* add = dialog.button(bl::btnAdd);
  Fl_Button* remove = dialog.button(bl::btnDelete);
  FltkTextInput txtName(*dialog.field(bl::lblName, bl::txtName));
  FltkComboBox cmbCheckKey(*dialog.keyBox(bl::lblCheckKey, bl::cmbCheckKey));
  FltkComboBox cmbPuncher(*dialog.keyBox(bl::lblPuncher, bl::cmbPuncher));
  FltkCheckBox chkShift(*dialog.checkBox(bl::chkShift)), chkCTRL(*dialog.checkBox(bl::chkCTRL)),
      chkAlt(*dialog.checkBox(bl::chkAlt));
  FltkTextInput txtPunchTime(*dialog.field(bl::lblPunchTime, bl::txtPunchTime, kNumber));
  FltkTextInput txtPressTime(*dialog.field(bl::lblPressTime, bl::txtPressTime, kNumber));
  dialog.label(bl::notePressTime);
  FltkTextInput txtCount(*dialog.field(bl::lblCount, bl::txtCount, kNumber));
  dialog.label(bl::noteCount);
  FltkTextInput txtJitter(*dialog.field(bl::lblJitter, bl::txtJitter, kNumber));
  dialog.label(bl::noteJitter);
  FltkCheckBox chkHold(*dialog.checkBox(bl::chkHold));
  Fl_Button* ok = dialog.defaultButton(bl::Ok);
  Fl_Button* cancel = dialog.button(bl::Cancel);

  FltkListBox lstBindings(*list);
  std::unique_ptr<BindingEditor> editor;
  // Built through `run`, so an error here is shown like a handler's. The pointer then stays null,
  // which is why the callbacks below test it.
  run([&] {
    editor = std::make_unique<BindingEditor>(
        BindingDialogControls{lstBindings, txtName, cmbCheckKey, cmbPuncher, chkShift, chkCTRL,
                              chkAlt, txtPunchTime, txtPressTime, txtCount, txtJitter, chkHold},
        bindings, defaults);
  });
  // `handler` is captured by value because it is a parameter that ends with the bind call;
  // `editor` and `run` last as long as the dialog.
  const auto bind = [&](Fl_Widget& widget, void (BindingEditor::*handler)()) {
    dialog.on(widget, [&, handler] {
      if (editor) run([&] { (editor.get()->*handler)(); });
    });
  };
  bind(*list, &BindingEditor::lstBindingsChange);
  bind(*add, &BindingEditor::btnAddClick);
  bind(*remove, &BindingEditor::btnDeleteClick);
  // OkBindings and `take` share one run, so an error in either leaves the dialog open.
  dialog.on(*ok, [&] {
    if (editor && run([&] { take(editor->OkBindings()); })) dialog.close();
  });
  // Needs no editor, so the dialog can be closed even when building the editor failed.
  dialog.on(*cancel, [&] { dialog.close(); });
  dialog.run(*list);
}
