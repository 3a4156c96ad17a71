#include "ui/fltk/FltkBindingsDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Check_Button.H>
#include <FL/Fl_Hold_Browser.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include <memory>

#include "ui/BindingDialogLayout.h"
#include "ui/fltk/FltkControls.h"

void ShowFltkBindingsDialog(const DialogLook& look, const std::vector<Binding>& bindings,
                            const BindingDefaults& defaults,
                            const std::function<bool(const std::function<void()>&)>& run,
                            const std::function<void(const std::vector<Binding>&)>& take) {
  namespace bl = binding_layout;
  const Fl_Font font = look.font;
  const int dpi = look.dpi;
  Fl_Window dialog(ScaleForDpi(bl::ClientWidth, dpi), ScaleForDpi(bl::ClientHeight, dpi),
                   Say(bl::Title, look.language));
  // Created in tab order.
  auto* list = Place<Fl_Hold_Browser>(bl::lstBindings, look);
  list->textfont(font);
  list->textsize(ScaleForDpi(layout::FontHeight, dpi));
  list->when(FL_WHEN_CHANGED);
  auto* add = Place<Fl_Button>(bl::btnAdd, look);
  auto* remove = Place<Fl_Button>(bl::btnDelete, look);
  const auto field = [&](const layout::Control& label, const layout::Control& input,
                         int maxLength = 0) {
    PlaceLabel(label, look);
    return PlaceField(input, look, maxLength);
  };
  const auto keyBox = [&](const layout::Control& label, const layout::Control& box) {
    PlaceLabel(label, look);
    auto* choice = Place<Fl_Input_Choice>(box, look);
    choice->textfont(font);
    choice->textsize(ScaleForDpi(layout::FontHeight, dpi));
    choice->menubutton()->textfont(font);
    choice->menubutton()->textsize(ScaleForDpi(layout::KeyListItemHeight, dpi));
    choice->menubutton()->clear_visible_focus();
    return choice;
  };
  Fl_Input* name = field(bl::lblName, bl::txtName);
  auto* checkKey = keyBox(bl::lblCheckKey, bl::cmbCheckKey);
  auto* puncher = keyBox(bl::lblPuncher, bl::cmbPuncher);
  auto* shift = Place<Fl_Check_Button>(bl::chkShift, look);
  auto* ctrl = Place<Fl_Check_Button>(bl::chkCTRL, look);
  auto* alt = Place<Fl_Check_Button>(bl::chkAlt, look);
  Fl_Input* punchTime = field(bl::lblPunchTime, bl::txtPunchTime, layout::IntervalMaxLength);
  Fl_Input* pressTime = field(bl::lblPressTime, bl::txtPressTime, layout::IntervalMaxLength);
  PlaceLabel(bl::notePressTime, look);
  Fl_Input* count = field(bl::lblCount, bl::txtCount, layout::IntervalMaxLength);
  PlaceLabel(bl::noteCount, look);
  Fl_Input* jitter = field(bl::lblJitter, bl::txtJitter, layout::IntervalMaxLength);
  PlaceLabel(bl::noteJitter, look);
  auto* hold = Place<Fl_Check_Button>(bl::chkHold, look);
  auto* ok = Place<Fl_Return_Button>(bl::Ok, look);
  auto* cancel = Place<Fl_Button>(bl::Cancel, look);
  dialog.end();
  dialog.set_modal();

  FltkListBox lstBindings(*list);
  FltkTextInput txtName(*name);
  FltkComboBox cmbCheckKey(*checkKey), cmbPuncher(*puncher);
  FltkCheckBox chkShift(*shift), chkCTRL(*ctrl), chkAlt(*alt), chkHold(*hold);
  FltkTextInput txtPunchTime(*punchTime), txtPressTime(*pressTime), txtCount(*count),
      txtJitter(*jitter);
  std::unique_ptr<BindingEditor> editor;
  run([&] {
    editor = std::make_unique<BindingEditor>(
        BindingDialogControls{lstBindings, txtName, cmbCheckKey, cmbPuncher, chkShift, chkCTRL,
                              chkAlt, txtPunchTime, txtPressTime, txtCount, txtJitter, chkHold},
        bindings, defaults);
  });

  bool done = false;
  Callbacks callbacks;
  const auto bind = [&](Fl_Widget& widget, void (BindingEditor::*handler)()) {
    callbacks.bind(widget, [&, handler] {
      if (editor) run([&] { (editor.get()->*handler)(); });
    });
  };
  bind(*list, &BindingEditor::lstBindingsChange);
  bind(*add, &BindingEditor::btnAddClick);
  bind(*remove, &BindingEditor::btnDeleteClick);
  callbacks.bind(*ok, [&] {
    if (editor && run([&] { take(editor->OkBindings()); })) done = true;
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
