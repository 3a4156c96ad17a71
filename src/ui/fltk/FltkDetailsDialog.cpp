/*
 * Builds one row of label, input and note for each field, then OK and Cancel placed by the number
 * of rows. OK collects the inputs' texts and closes the dialog only if `take` accepts them.
 */
#include "ui/fltk/FltkDetailsDialog.h"

#include "ui/DetailsDialogLayout.h"

void ShowFltkDetailsDialog(const DialogLook& look, const std::vector<DetailsField>& fields,
                           const std::function<bool(const std::vector<std::string>&)>& take) {
  namespace dl = details_layout;
  const int rows = static_cast<int>(fields.size());
  FltkModalDialog dialog(look, dl::Title, dl::ClientWidth, dl::ClientHeight(rows));
  std::vector<Fl_Input*> inputs;
  for (int i = 0; i < rows; ++i) {
    const DetailsField& field = fields[static_cast<std::size_t>(i)];
    const dl::Row row = dl::RowAt(i);
    // The field's own text replaces any caption Place took from the layout.
    dialog.label(row.label)->copy_label(field.label.c_str());
    Fl_Input* input = dialog.edit(row.field, dl::FieldMaxLength);
    input->value(field.text.c_str());
    inputs.push_back(input);
    dialog.label(row.note)->copy_label(field.note.c_str());
  }
  Fl_Button* ok = dialog.defaultButton(dl::Ok(rows));
  Fl_Button* cancel = dialog.button(dl::Cancel(rows));
  dialog.on(*ok, [&] {
    // Read afresh at each OK, so a retry after a refusal sends the corrected texts.
    std::vector<std::string> texts;
    for (const Fl_Input* input : inputs) texts.push_back(input->value());
    if (take(texts)) dialog.close();
  });
  dialog.on(*cancel, [&] { dialog.close(); });
  // With no fields there is no front() to use, so the OK button is passed instead.
  if (inputs.empty()) {
    dialog.run(*ok);
    return;
  }
  // All of it selected: typing replaces it.
  inputs.front()->position(inputs.front()->size(), 0);
  dialog.run(*inputs.front());
}
