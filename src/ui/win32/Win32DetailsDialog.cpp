/*
 * Fills a Win32ModalDialog with a label, an edit field and a note for each entry of fields, then
 * runs it. The command handler shares edits and self with the function body by reference: both are
 * filled in after the dialog is constructed, and the handler reads them when OK or Cancel comes.
 * OK collects the texts in row order and closes the dialog if take accepts them.
 */
#include "ui/win32/Win32DetailsDialog.h"

#include "ui/DetailsDialogLayout.h"
#include "ui/win32/Win32Controls.h"
#include "ui/win32/Win32ModalDialog.h"

void ShowDetailsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi, Language language,
                       const std::vector<DetailsField>& fields,
                       const std::function<bool(const std::vector<std::string>&)>& take) {
  const int rows = static_cast<int>(fields.size());
  std::vector<HWND> edits;
  // The handler goes into the constructor, before the dialog exists, so it reaches the dialog
  // through this pointer.
  Win32ModalDialog* self = nullptr;
  Win32ModalDialog dialog(instance, L"KeyhammerDetails", owner, font, dpi, language,
                          details_layout::Title, details_layout::ClientWidth,
                          details_layout::ClientHeight(rows),
                          [&](UINT message, WPARAM wParam, LPARAM) {
                            if (message != WM_COMMAND) return false;
                            if (LOWORD(wParam) == IDOK) {
                              std::vector<std::string> texts;
                              for (HWND edit : edits) texts.push_back(WindowText(edit));
                              if (take(texts)) self->close();
                              return true;
                            }
                            if (LOWORD(wParam) == IDCANCEL) {
                              self->close();
                              return true;
                            }
                            return false;
                          });
  self = &dialog;
  for (int i = 0; i < rows; ++i) {
    const DetailsField& field = fields[static_cast<std::size_t>(i)];
    const details_layout::Row row = details_layout::RowAt(i);
    // RowAt is given just the row's number here, so the words are set once the label exists.
    SetWindowTextUtf8(dialog.label(row.label), field.label);
    const HWND edit = dialog.edit(row.field);
    SetWindowTextUtf8(dialog.label(row.note), field.note);
    SendMessageW(edit, EM_LIMITTEXT, details_layout::FieldMaxLength, 0);
    SetWindowTextUtf8(edit, field.text);
    // An edit has the same index as its field, and so has its text in what take receives.
    edits.push_back(edit);
  }
  dialog.defaultButton(details_layout::Ok(rows));
  dialog.button(details_layout::Cancel(rows));
  // The first field's text all selected: typing replaces it.
  if (!edits.empty()) SendMessageW(edits.front(), EM_SETSEL, 0, -1);
  dialog.run(edits.empty() ? nullptr : edits.front());
}
