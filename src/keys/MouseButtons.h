#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "keys/ItemList.h"
#include "keys/KeyNames.h"
#include "text/Catalogue.h"

// The mouse buttons that can stand where a key does (the punch key, the check key), by their
// Windows virtual-key codes, after the key table's 100 rows in list order. Their names are in
// the interface's language; a name in either language is read.

// Whether the code is a mouse button's: 1, 2, 4, 5 or 6.
bool IsMouseButton(std::int32_t code);

// The key table's operations with the buttons among the keys where `withButtons`; without,
// the key table's alone.
void FillKeyList(ItemList& list, bool withButtons, Language language);
std::string KeyCodeToName(std::uint16_t code, bool withButtons, Language language);
std::uint8_t KeyNameToCode(std::string_view text, bool withButtons);
