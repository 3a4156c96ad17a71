#include "keys/MouseButtons.h"

#include <algorithm>
#include <array>

#include "text/AsciiCase.h"

namespace {

const std::array<KeyEntry, 5> kButtons{{
    {101, "左ボタン", 1},
    {102, "右ボタン", 2},
    {103, "中ボタン", 4},
    {104, "X1ボタン", 5},
    {105, "X2ボタン", 6},
}};

}  // namespace

std::span<const KeyEntry> MouseButtonTable() {
  return kButtons;
}

bool IsMouseButton(std::int32_t code) {
  return std::any_of(kButtons.begin(), kButtons.end(),
                     [code](const KeyEntry& button) { return button.code == code; });
}

void FillKeyList(ItemList& list, bool withButtons) {
  FillKeyList(list);
  if (!withButtons) return;
  for (const KeyEntry& button : kButtons) list.addItem(button.name);
}

std::string KeyCodeToName(std::uint16_t code, bool withButtons) {
  if (withButtons) {
    for (const KeyEntry& button : kButtons) {
      if (button.code == code) return button.name;
    }
  }
  return KeyCodeToName(code);
}

std::uint8_t KeyNameToCode(std::string_view text, bool withButtons) {
  if (withButtons) {
    for (const KeyEntry& button : kButtons) {
      if (EqualIgnoringAsciiCase(text, button.name)) return button.code;
    }
  }
  return KeyNameToCode(text);
}
