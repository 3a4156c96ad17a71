#pragma once

#include <FL/Enumerations.H>

// A Gothic face that draws Japanese, found through fontconfig: the design's face where it is
// installed, else IPA's Gothic, else whatever sans-serif face covers Japanese. Installed as an
// FLTK font and returned.
Fl_Font InstallJapaneseFont();
