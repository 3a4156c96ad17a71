#include "ui/TrayMenu.h"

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
  return items;
}

std::vector<TrayMenuEntry> EntriesOf(const std::vector<TrayMenuItem>& items) {
  std::vector<TrayMenuEntry> entries;
  for (const TrayMenuItem& item : items) entries.push_back(item.entry);
  return entries;
}
