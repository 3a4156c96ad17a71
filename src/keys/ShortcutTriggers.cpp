/*
 * Turns a virtual-key code into an XKB keysym name: letters, digits, keypad digits and function
 * keys are worked out from their code ranges, and the remaining names come from a table.
 */
#include "keys/ShortcutTriggers.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

constexpr std::pair<std::uint16_t, const char*> kNamed[] = {
    {0x08, "BackSpace"},   {0x09, "Tab"},        {0x0D, "Return"},      {0x13, "Pause"},
    {0x14, "Caps_Lock"},   {0x1B, "Escape"},     {0x20, "space"},       {0x21, "Prior"},
    {0x22, "Next"},        {0x23, "End"},        {0x24, "Home"},        {0x25, "Left"},
    {0x26, "Up"},          {0x27, "Right"},      {0x28, "Down"},        {0x2C, "Print"},
    {0x2D, "Insert"},      {0x2E, "Delete"},     {0x6A, "KP_Multiply"}, {0x6B, "KP_Add"},
    {0x6D, "KP_Subtract"}, {0x6E, "KP_Decimal"}, {0x6F, "KP_Divide"},   {0x90, "Num_Lock"},
    {0x91, "Scroll_Lock"},
};

std::string Numbered(const char* name, int number) {
  std::string text = name;
  text += std::to_string(number);
  return text;
}

}  // namespace

std::string ShortcutTriggerOf(std::uint16_t key) {
  // The keysym of an unshifted letter is the lower-case one, so 0x41 gives "a".
  if (key >= 'A' && key <= 'Z') return std::string(1, static_cast<char>(key - 'A' + 'a'));
  if (key >= '0' && key <= '9') return std::string(1, static_cast<char>(key));
  if (key >= 0x60 && key <= 0x69) return Numbered("KP_", key - 0x60);
  // 0x70 is F1, hence the added 1: 0x7B gives 11 + 1, F12, and the range ends at 0x87, F24.
  if (key >= 0x70 && key <= 0x87) return Numbered("F", key - 0x70 + 1);
  const auto named = std::find_if(std::begin(kNamed), std::end(kNamed),
                                  [key](const auto& entry) { return entry.first == key; });
  return named != std::end(kNamed) ? named->second : "";
}
