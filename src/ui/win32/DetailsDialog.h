#pragma once

#include <windows.h>

#include <functional>

#include "ui/Unit1.h"

// The details dialog, modal over its owner: two number fields, OK and Cancel. Returns once it
// is closed. OK hands the fields' texts to `take`, which answers whether they were taken: the
// dialog closes, or stays for the user to correct them (an error has been shown).
void ShowDetailsDialog(HINSTANCE instance, HWND owner, HFONT font, int dpi,
                       const DetailsTexts& texts,
                       const std::function<bool(const DetailsTexts&)>& take);
