#pragma once

#include <FL/Enumerations.H>

// A Gothic face that draws Japanese, found through fontconfig: the window's own face (MS PGothic)
// where it is installed, else IPA's Gothic, else any sans-serif face that covers Japanese.
// Installed as an FLTK font and returned.
Fl_Font InstallJapaneseFont();
