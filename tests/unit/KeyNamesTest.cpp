/*
 * Checks the table that ties key names to key codes, and the lookups in both directions. KeyTable
 * holds the rows in list order, KeyCodeToName and KeyNameToCode search by code and by name, and
 * FillKeyList copies the names into a list control. A position in the list is therefore also a row
 * of the table, and changing the order changes what the user sees.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "keys/KeyNames.h"

namespace {

// Changes ASCII letters alone. The bytes of a multi-byte character such as those in 変換 lie outside
// A to Z and pass through unchanged.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

TEST(KeyTable, HasHundredRowsWithUniqueNamesAndCodes) {
  const auto table = KeyTable();
  ASSERT_EQ(table.size(), 100u);
  std::set<std::string> names;
  std::set<int> codes;
  for (std::size_t i = 0; i < table.size(); ++i) {
    EXPECT_EQ(table[i].position, static_cast<int>(i) + 1);
    // Names are compared in lower case because the lookup ignores ASCII case: two rows differing
    // just in case would pass a plain comparison, yet one could never be found by name.
    names.insert(Lower(table[i].name));
    codes.insert(table[i].code);
  }
  EXPECT_EQ(names.size(), 100u);
  EXPECT_EQ(codes.size(), 100u);
}

TEST(KeyTable, RowsSitAtTheirListPositions) {
  struct Row {
    int position;
    const char* name;
    int code;
  };
  const Row rows[] = {
      {1, "Esc", 27},
      {2, "Tab", 9},
      {3, "Shift", 16},
      {4, "CTRL", 17},
      {5, "F1", 112},
      {16, "F12", 123},
      {17, "0", 48},
      {26, "9", 57},
      {27, "-", 189},
      {28, "^", 222},
      {29, "\\", 220},
      {30, "A", 65},
      {55, "Z", 90},
      {56, "@", 192},
      {63, "/", 191},
      {64, "\\(ろ)", 226},
      {65, "Windows Key", 91},
      {66, "Alt", 18},
      {67, "無変換", 29},
      {69, "変換", 28},
      {71, "Back Space", 8},
      {72, "Enter", 13},
      {73, "Print Screen", 44},
      {75, "Pause/Break", 19},
      {82, "↑", 38},
      {83, "←", 37},
      {84, "↓", 40},
      {85, "→", 39},
      {86, "0 (Num)", 96},
      {95, "9 (Num)", 105},
      {96, ". (Num)", 110},
      {98, "* (Num)", 106},
      {100, "+ (Num)", 107},
  };
  const auto table = KeyTable();
  for (const Row& row : rows) {
    // Positions count from 1 and the table from 0, so position 30, "A", is table[29].
    const KeyEntry& entry = table[row.position - 1];
    EXPECT_EQ(entry.name, row.name) << "position " << row.position;
    EXPECT_EQ(entry.code, row.code) << "position " << row.position;
  }
}

TEST(KeyTable, EveryRowRoundTripsThroughNameAndCode) {
  for (const KeyEntry& entry : KeyTable()) {
    EXPECT_EQ(KeyCodeToName(entry.code), entry.name);
    EXPECT_EQ(KeyNameToCode(entry.name), entry.code) << entry.name;
    EXPECT_EQ(KeyNameToCode(Lower(entry.name)), entry.code) << entry.name;
  }
}

TEST(KeyCodeToName, NamesCodesOutsideTheTable) {
  // 243 and 244 have a name though they have no row in the table. That name can't be turned back
  // into a code: KeyNameToCode gives 255 for it, as for any unknown text.
  const std::pair<int, const char*> cases[] = {
      {0, "Unknown"},      {92, "Unknown"},    {255, "Unknown"},   {269, "Unknown"},
      {0xFFFF, "Unknown"}, {243, "半角/全角"}, {244, "半角/全角"}, {245, "Unknown"},
  };
  for (const auto& [code, name] : cases) {
    EXPECT_EQ(KeyCodeToName(static_cast<std::uint16_t>(code)), name) << code;
  }
}

TEST(KeyNameToCode, ComparesWholeTextIgnoringAsciiCaseOnly) {
  const std::pair<const char*, int> cases[] = {
      {"ctrl", 17},         {"f", 70},        {"F1", 112},        {"f12", 123},     {"eNtEr", 13},
      {"PRINT SCREEN", 44}, {"9 (num)", 105}, {"\\", 220},        {"\\(ろ)", 226},  {" Enter", 255},
      {"Enter ", 255},      {"", 255},        {"半角/全角", 255}, {"Unknown", 255}, {"9(Num)", 255},
      {"Ｅｎｔｅｒ", 255},  {"Enter\n", 255}, {"\xff\xfe", 255},
  };
  for (const auto& [text, code] : cases) EXPECT_EQ(KeyNameToCode(text), code) << text;
}

TEST(KeyNameToCode, StopsAtNothingShorterThanTheWholeText) {
  // The explicit length 7 keeps the zero byte and the x in the string. A comparison that stopped
  // at the zero byte would see "Enter" and return 13.
  EXPECT_EQ(KeyNameToCode(std::string("Enter\0x", 7)), UnknownKeyCode);
}

class RecordingList : public ItemList {
 public:
  void addItem(const std::string& item) override { items.push_back(item); }
  void clearItems() override { items.clear(); }
  std::vector<std::string> items;
};

TEST(FillKeyList, AppendsTheNamesInListOrderAfterExistingItems) {
  RecordingList list;
  list.addItem("already there");
  FillKeyList(list);
  // One existing item plus 100 names. Filling doesn't clear the list, so a caller that refills it
  // must clear it first.
  ASSERT_EQ(list.items.size(), 101u);
  EXPECT_EQ(list.items[0], "already there");
  EXPECT_EQ(list.items[1], "Esc");
  EXPECT_EQ(list.items[100], "+ (Num)");
}

}  // namespace
