/*
 * Builds the icon's menu as a list of items, each pairing what a line does with the entry shown
 * for it, and later finds the item again from the command a chosen entry carries. Since the
 * command depends on the action and the option alone, a choice from an older menu still finds the
 * same action in a newly built one.
 */
#include "ui/TrayMenu.h"

namespace {

// A line's command: what it does and the option it switches, never where it stands.
int CommandOf(TrayCommand command, Option option) {
  // With N = End + 1, Toggle with End gives 1 + 0 + End = N, and ShowWindow with End gives 1 + 2N
  // + End = 3N.
  return 1 + static_cast<int>(command) * (static_cast<int>(Option::End) + 1) +
         static_cast<int>(option);
}

}  // namespace

std::vector<TrayMenuItem> TrayMenuItems(RunState state, bool editing,
                                        const std::vector<OptionMenuItem>& options,
                                        Language language) {
  const TrayMenuItem separator{TrayCommand::Separator, Option::End, {}};
  const Text toggle = state == RunState::Paused ? Text::TrayStart : Text::TrayStop;
  std::vector<TrayMenuItem> items{
      {TrayCommand::Toggle, Option::End, {Say(toggle, language), false, false, !editing}},
      separator};
  for (const OptionMenuItem& option : options) {
    items.push_back(
        {TrayCommand::Option, option.option, {option.text, true, option.checked, option.enabled}});
  }
  items.push_back(separator);
  items.push_back({TrayCommand::ShowWindow, Option::End, {Say(Text::TrayShowWindow, language)}});
  items.push_back({TrayCommand::Exit, Option::End, {Say(Text::TrayExit, language)}});
  for (TrayMenuItem& item : items) {
    if (item.command != TrayCommand::Separator)
      item.entry.command = CommandOf(item.command, item.option);
  }
  return items;
}

std::vector<TrayMenuEntry> EntriesOf(const std::vector<TrayMenuItem>& items) {
  std::vector<TrayMenuEntry> entries;
  for (const TrayMenuItem& item : items) entries.push_back(item.entry);
  return entries;
}

const TrayMenuItem* ItemOfCommand(const std::vector<TrayMenuItem>& items, int command) {
  for (const TrayMenuItem& item : items) {
    // Zero and negative commands match nothing, whatever the separators' entries hold.
    if (command > 0 && item.entry.command == command) return &item;
  }
  return nullptr;
}
