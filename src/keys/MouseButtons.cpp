/*
 * Adds the mouse buttons to the key table's operations: after its rows in the list, before it in
 * the lookups. Each overload leaves the rest to the key table's overload with fewer arguments, and
 * without withButtons leaves it everything.
 */
#include "keys/MouseButtons.h"

#include <algorithm>
#include <array>

#include "text/AsciiCase.h"

namespace {

struct Button {
  Text name;
  std::uint8_t code;  // Windows virtual-key code
};

constexpr std::array<Button, 5> kButtons{{
    {Text::LeftButton, 1},
    {Text::RightButton, 2},
    {Text::MiddleButton, 4},
    {Text::X1Button, 5},
    {Text::X2Button, 6},
}};

}  // namespace

bool IsMouseButton(std::int32_t code) {
  return std::any_of(kButtons.begin(), kButtons.end(),
                     [code](const Button& button) { return button.code == code; });
}

void FillKeyList(ItemList& list, bool withButtons, Language language) {
  FillKeyList(list);
  if (!withButtons) return;
  for (const Button& button : kButtons) list.addItem(Say(button.name, language));
}

std::string KeyCodeToName(std::uint16_t code, bool withButtons, Language language) {
  if (withButtons) {
    for (const Button& button : kButtons) {
      if (button.code == code) return Say(button.name, language);
    }
  }
  return KeyCodeToName(code);
}

std::uint8_t KeyNameToCode(std::string_view text, bool withButtons) {
  if (withButtons) {
    for (const Button& button : kButtons) {
      // Both languages are tried whatever the interface shows, so a name written under the other
      // language still gives its code.
      for (Language language : {Language::Japanese, Language::English}) {
        if (EqualIgnoringAsciiCase(text, Say(button.name, language))) return button.code;
      }
    }
  }
  return KeyNameToCode(text);
}
