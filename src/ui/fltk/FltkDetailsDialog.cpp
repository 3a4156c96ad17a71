#include "ui/fltk/FltkDetailsDialog.h"

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Input.H>
#include <FL/Fl_Return_Button.H>
#include <FL/Fl_Window.H>

#include "ui/DetailsDialogLayout.h"
#include "ui/fltk/FltkDialogWidgets.h"

void ShowFltkDetailsDialog(const DialogLook& look, const std::vector<DetailsField>& fields,
                           const std::function<bool(const std::vector<std::string>&)>& take) {
  const int rows = static_cast<int>(fields.size());
  Fl_Window dialog(ScaleForDpi(details_layout::ClientWidth, look.dpi),
                   ScaleForDpi(details_layout::ClientHeight(rows), look.dpi),
                   Say(details_layout::Title, look.language));
  std::vector<Fl_Input*> inputs;
  for (int i = 0; i < rows; ++i) {
    const DetailsField& field = fields[static_cast<std::size_t>(i)];
    const details_layout::Row row = details_layout::RowAt(i);
    PlaceLabel(row.label, look)->copy_label(field.label.c_str());
    Fl_Input* input = PlaceField(row.field, look, details_layout::FieldMaxLength);
    input->value(field.text.c_str());
    inputs.push_back(input);
    PlaceLabel(row.note, look)->copy_label(field.note.c_str());
  }
  auto* ok = Place<Fl_Return_Button>(details_layout::Ok(rows), look);
  auto* cancel = Place<Fl_Button>(details_layout::Cancel(rows), look);
  dialog.end();
  dialog.set_modal();

  bool done = false;
  Callbacks callbacks;
  callbacks.bind(*ok, [&] {
    std::vector<std::string> texts;
    for (const Fl_Input* input : inputs) texts.push_back(input->value());
    if (take(texts)) done = true;
  });
  callbacks.bind(*cancel, [&] { done = true; });
  // Escape and the window's close button cancel.
  callbacks.bind(dialog, [&] { done = true; });
  PlaceOverMainWindow(dialog);
  dialog.show();
  if (!inputs.empty()) {
    inputs.front()->take_focus();
    // All of it selected: typing replaces it.
    inputs.front()->position(inputs.front()->size(), 0);
  }
  while (!done && dialog.shown()) Fl::wait();
}
