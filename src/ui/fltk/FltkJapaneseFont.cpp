#include "ui/fltk/FltkJapaneseFont.h"

#include <FL/Fl.H>
#include <fontconfig/fontconfig.h>

#include <string>
#include <utility>

namespace {

// The family fontconfig picks for the pattern, if that family covers Japanese; with a family
// wanted, only that family itself (fontconfig would otherwise offer a substitute).
std::string JapaneseFamily(const char* pattern, const char* wantedFamily) {
  std::string family;
  FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
  FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
  FcDefaultSubstitute(wanted);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, wanted, &result);
  FcChar8* name = nullptr;
  FcLangSet* languages = nullptr;
  if (match && FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
      FcPatternGetLangSet(match, FC_LANG, 0, &languages) == FcResultMatch &&
      FcLangSetHasLang(languages, reinterpret_cast<const FcChar8*>("ja")) != FcLangDifferentLang) {
    family = reinterpret_cast<const char*>(name);
    if (wantedFamily && FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8*>(wantedFamily))) {
      family.clear();
    }
  }
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(wanted);
  return family;
}

}  // namespace

Fl_Font InstallJapaneseFont() {
  // FLTK keeps the name; its first character is the style, a space for regular.
  static std::string name;
  const std::pair<const char*, const char*> choices[] = {
      {"MS PGothic:lang=ja", "MS PGothic"},
      {"IPAPGothic:lang=ja", "IPAPGothic"},
      {"sans-serif:lang=ja", nullptr},
  };
  for (const auto& [pattern, wantedFamily] : choices) {
    const std::string family = JapaneseFamily(pattern, wantedFamily);
    if (!family.empty()) {
      name = " " + family;
      Fl::set_font(FL_FREE_FONT, name.c_str());
      return FL_FREE_FONT;
    }
  }
  return FL_HELVETICA;
}
