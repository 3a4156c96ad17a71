#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "keys/ItemList.h"

// The code a key name outside the table maps to.
inline constexpr std::uint8_t UnknownKeyCode = 255;

// One row of the fixed key name table (names as on a Japanese 106/109 keyboard, UTF-8).
struct KeyEntry {
  int position;  // 1 to 100: the order in the drop-down list
  std::string name;
  std::uint8_t code;  // Windows virtual-key code
};

// The 100 rows in list order.
std::span<const KeyEntry> KeyTable();

// Appends the 100 names in list order after whatever the list already holds.
void FillKeyList(ItemList& list);

// The display name of a 16-bit virtual-key code: the table's name, "半角/全角" for 243 and 244,
// "Unknown" otherwise.
std::string KeyCodeToName(std::uint16_t code);

// The code of the row whose name equals the whole text, ASCII letters compared without regard
// to case and nothing trimmed; UnknownKeyCode when no row matches.
std::uint8_t KeyNameToCode(std::string_view text);
