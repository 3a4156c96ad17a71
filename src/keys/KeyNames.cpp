/*
 * Turns key codes into names and back, and supplies the numbered list of keys to choose from. The
 * list is built once from `kListOrder`, with each name taken from `KeyCodeToName`; the way back
 * searches that same list, so a name is found only if its code is in the list order. A code added
 * there also needs a name, or it is listed as "Unknown".
 */
#include "keys/KeyNames.h"

#include <algorithm>
#include <array>
#include <vector>

#include "text/AsciiCase.h"
#include "text/Concat.h"

namespace {

struct NamedCode {
  std::uint8_t code;
  std::string_view name;
};

// Keys whose names are not built from a run of codes.
constexpr std::array<NamedCode, 42> kFixedNames{{
    {27, "Esc"},
    {9, "Tab"},
    {16, "Shift"},
    {17, "CTRL"},
    {189, "-"},
    {222, "^"},
    {220, "\\"},
    {192, "@"},
    {219, "["},
    {187, ";"},
    {186, ":"},
    {221, "]"},
    {188, ","},
    {190, "."},
    {191, "/"},
    {226, "\\(ろ)"},
    {91, "Windows Key"},
    {18, "Alt"},
    {29, "無変換"},
    {32, "Space"},
    {28, "変換"},
    {93, "Application"},
    {8, "Back Space"},
    {13, "Enter"},
    {44, "Print Screen"},
    {145, "Scroll Lock"},
    {19, "Pause/Break"},
    {45, "Insert"},
    {36, "Home"},
    {33, "Page Up"},
    {46, "Delete"},
    {35, "End"},
    {34, "Page Down"},
    {38, "↑"},
    {37, "←"},
    {40, "↓"},
    {39, "→"},
    {110, ". (Num)"},
    {111, "/ (Num)"},
    {106, "* (Num)"},
    {109, "- (Num)"},
    {107, "+ (Num)"},
}};

struct CodeRun {
  std::uint8_t first;
  std::uint8_t last;
};

// The list order, as runs of ascending codes.
constexpr std::array<CodeRun, 46> kListOrder{{
    {27, 27},   {9, 9},     {16, 16},   {17, 17},   {112, 123}, {48, 57},   {189, 189}, {222, 222},
    {220, 220}, {65, 90},   {192, 192}, {219, 219}, {187, 187}, {186, 186}, {221, 221}, {188, 188},
    {190, 190}, {191, 191}, {226, 226}, {91, 91},   {18, 18},   {29, 29},   {32, 32},   {28, 28},
    {93, 93},   {8, 8},     {13, 13},   {44, 44},   {145, 145}, {19, 19},   {45, 45},   {36, 36},
    {33, 33},   {46, 46},   {35, 35},   {34, 34},   {38, 38},   {37, 37},   {40, 40},   {39, 39},
    {96, 105},  {110, 110}, {111, 111}, {106, 106}, {109, 109}, {107, 107},
}};

std::vector<KeyEntry> BuildTable() {
  std::vector<KeyEntry> table;
  for (const CodeRun& run : kListOrder) {
    for (int code = run.first; code <= run.last; ++code) {
      // The size before the push gives numbers from 1: Esc is 1, Tab 2, Shift 3, CTRL 4, then F1
      // to F12 are 5 to 16.
      table.push_back({static_cast<int>(table.size()) + 1, KeyCodeToName(code),
                       static_cast<std::uint8_t>(code)});
    }
  }
  return table;
}

}  // namespace

std::span<const KeyEntry> KeyTable() {
  // Built at the first call and never changed after, so the spans handed out stay valid.
  static const std::vector<KeyEntry> table = BuildTable();
  return table;
}

void FillKeyList(ItemList& list) {
  for (const KeyEntry& entry : KeyTable()) list.addItem(entry.name);
}

std::string KeyCodeToName(std::uint16_t code) {
  // Runs of codes are computed rather than looked up: 100 gives '0' + 4, so "4 (Num)", and 112
  // gives "F1".
  if (code >= 48 && code <= 57) return std::string(1, static_cast<char>('0' + code - 48));
  if (code >= 65 && code <= 90) return std::string(1, static_cast<char>(code));
  if (code >= 96 && code <= 105)
    return Concat({std::string(1, static_cast<char>('0' + code - 96)), " (Num)"});
  if (code >= 112 && code <= 123) return Concat({"F", std::to_string(code - 111)});
  // Two codes share this name and neither is in the list order, so the name does not lead back to
  // a code.
  if (code == 243 || code == 244) return "半角/全角";
  for (const NamedCode& named : kFixedNames) {
    if (named.code == code) return std::string(named.name);
  }
  return "Unknown";
}

std::uint8_t KeyNameToCode(std::string_view text) {
  // The first match wins. Only ASCII letters are compared without case, so "esc" finds 27; a text
  // that matches no entry gives `UnknownKeyCode`.
  for (const KeyEntry& entry : KeyTable()) {
    if (EqualIgnoringAsciiCase(text, entry.name)) return entry.code;
  }
  return UnknownKeyCode;
}
