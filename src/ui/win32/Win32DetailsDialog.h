#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "ui/Unit1.h"

// The details dialog, modal over its owner: a row for each field, OK and Cancel, in the
// interface's language. Returns once
// it is closed. OK hands the fields' texts, in order, to `take`, which answers whether they
// were taken: the dialog closes, or stays for the user to correct them (an error has been
// shown).
void ShowDetailsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi, Language language,
                       const std::vector<DetailsField>& fields,
                       const std::function<bool(const std::vector<std::string>&)>& take);
