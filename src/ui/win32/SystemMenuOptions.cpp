/*
 * Appends the program's items to a window's system menu and recognises them again when one is
 * chosen. An option's command number is computed from its value, and ChosenOption runs the same
 * computation over OptionTable to find the option back. Items are added without words;
 * UpdateOptionItems then gives them their text and state, both at the start and on later calls.
 */
#include "ui/win32/SystemMenuOptions.h"

#include "platform/win32/Wide.h"
#include "ui/Unit1.h"

namespace {

// System menu commands keep their four low bits clear; the system uses them.
constexpr UINT kFirstOptionCommand = 0x0100;
constexpr UINT kOptionCommandStep = 0x10;
constexpr UINT kDetailsCommand = 0x0F00;
constexpr UINT kProfilesCommand = 0x0F10;

// Option value 3 gets 0x0100 + 3 * 0x10 = 0x0130. Values up to 223 stay below kDetailsCommand; 224
// would give 0x0F00 and collide with it.
UINT CommandOf(Option option) {
  return kFirstOptionCommand + kOptionCommandStep * static_cast<UINT>(option);
}

void SetItemText(HMENU menu, UINT command, const std::string& text) {
  // dwTypeData is a pointer to non-const, so the text is a local, writable copy.
  std::wstring wide = Widen(text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = wide.data();
  SetMenuItemInfoW(menu, command, FALSE, &info);
}

}  // namespace

void AddOptionsToSystemMenu(HWND window, const std::vector<OptionMenuItem>& items,
                            bool dialogsEnabled, Language language) {
  // FALSE gives the window its own copy of the menu, which can be changed without touching other
  // windows.
  const HMENU menu = GetSystemMenu(window, FALSE);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  for (const OptionMenuItem& item : items) {
    AppendMenuW(menu, MF_STRING, CommandOf(item.option), L"");
  }
  AppendMenuW(menu, MF_STRING, kDetailsCommand, L"");
  AppendMenuW(menu, MF_STRING, kProfilesCommand, L"");
  UpdateOptionItems(menu, items, dialogsEnabled, language);
}

void UpdateOptionItems(HMENU menu, const std::vector<OptionMenuItem>& items, bool dialogsEnabled,
                       Language language) {
  SetItemText(menu, kDetailsCommand, Say(Text::DetailsMenu, language));
  SetItemText(menu, kProfilesCommand, Say(Text::ProfilesMenu, language));
  for (const OptionMenuItem& item : items) {
    const UINT command = CommandOf(item.option);
    SetItemText(menu, command, item.text);
    CheckMenuItem(menu, command, MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(menu, command, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
  }
  for (const UINT command : {kDetailsCommand, kProfilesCommand}) {
    EnableMenuItem(menu, command, MF_BYCOMMAND | (dialogsEnabled ? MF_ENABLED : MF_GRAYED));
  }
}

bool ChoseDetails(WPARAM command) {
  // The mask drops the low bits the system may set: 0x0F02 still counts as 0x0F00.
  return (command & 0xFFF0) == kDetailsCommand;
}

bool ChoseProfiles(WPARAM command) {
  return (command & 0xFFF0) == kProfilesCommand;
}

std::optional<Option> ChosenOption(WPARAM command) {
  for (const OptionRow& row : OptionTable) {
    if ((command & 0xFFF0) == CommandOf(row.option)) return row.option;
  }
  return std::nullopt;
}
