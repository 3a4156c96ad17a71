#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/Unit1.h"
#include "ui/fltk/FltkModalDialog.h"

// The details dialog, modal: a row for each field, OK (Enter) and Cancel (Escape). Returns
// once it is closed. OK hands the fields' texts, in order, to `take`, which answers whether
// they were taken: the dialog closes, or stays for the user to correct them (an error has
// been shown).
void ShowFltkDetailsDialog(const DialogLook& look, const std::vector<DetailsField>& fields,
                           const std::function<bool(const std::vector<std::string>&)>& take);
