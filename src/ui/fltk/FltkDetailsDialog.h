#pragma once

#include <FL/Enumerations.H>

#include <functional>

#include "ui/Unit1.h"

// The details dialog, modal: two number fields, OK (Enter) and Cancel (Escape). Returns once it
// is closed. OK hands the fields' texts to `take`, which answers whether they were taken: the
// dialog closes, or stays for the user to correct them (an error has been shown).
void ShowFltkDetailsDialog(Fl_Font font, int dpi, const DetailsTexts& texts,
                           const std::function<bool(const DetailsTexts&)>& take);
