/*
 * Maps menu items to system menu command ids and back. Adding, updating and recognising an item
 * all go through CommandOf, so an id needs no storage, but the items passed later must match those
 * first added.
 */
#include "ui/win32/Win32SystemMenu.h"

#include "text/WideText.h"
#include "ui/Unit1.h"

namespace {

// System menu commands keep their four low bits clear; the system uses them.
constexpr UINT kFirstOptionCommand = 0x0100;
// Option value 2 gives 0x0120. Values must stay below 224, where the ids would reach
// kDetailsCommand.
constexpr UINT kOptionCommandStep = 0x10;
constexpr UINT kDetailsCommand = 0x0F00;
constexpr UINT kProfilesCommand = 0x0F10;
constexpr UINT kBindingsCommand = 0x0F20;

UINT CommandOf(const WindowMenuItem& item) {
  switch (item.command) {
    case WindowCommand::Details:
      return kDetailsCommand;
    case WindowCommand::Profiles:
      return kProfilesCommand;
    case WindowCommand::Bindings:
      return kBindingsCommand;
    case WindowCommand::Option:
      break;
  }
  return kFirstOptionCommand + kOptionCommandStep * static_cast<UINT>(item.option);
}

void SetItemText(HMENU menu, UINT command, const std::string& text) {
  std::wstring wide = Widen(text);
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  // Only the text is replaced; the item's id, tick and greying stay.
  info.fMask = MIIM_STRING;
  info.dwTypeData = wide.data();
  SetMenuItemInfoW(menu, command, FALSE, &info);
}

}  // namespace

void AddOptionsToSystemMenu(HWND window, const std::vector<WindowMenuItem>& items) {
  // FALSE gets the window's own modifiable copy of the menu; TRUE would reset it.
  const HMENU menu = GetSystemMenu(window, FALSE);
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  // Added blank; the update below sets text and state.
  for (const WindowMenuItem& item : items) AppendMenuW(menu, MF_STRING, CommandOf(item), L"");
  UpdateOptionItems(menu, items);
}

void UpdateOptionItems(HMENU menu, const std::vector<WindowMenuItem>& items) {
  for (const WindowMenuItem& item : items) {
    const UINT command = CommandOf(item);
    SetItemText(menu, command, item.text);
    CheckMenuItem(menu, command, MF_BYCOMMAND | (item.checked ? MF_CHECKED : MF_UNCHECKED));
    EnableMenuItem(menu, command, MF_BYCOMMAND | (item.enabled ? MF_ENABLED : MF_GRAYED));
  }
}

std::optional<WindowMenuItem> ChosenItem(WPARAM command, const std::vector<WindowMenuItem>& items) {
  for (const WindowMenuItem& item : items) {
    // Masks off the system's bits: 0x0123 matches 0x0120. The system's own commands, from 0xF000
    // up, match none.
    if ((command & 0xFFF0) == CommandOf(item)) return item;
  }
  return std::nullopt;
}
