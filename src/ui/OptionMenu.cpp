/*
 * Builds the switch lines from the option table and then the whole window menu from those lines;
 * nothing is kept between calls, so each result is a snapshot of the arguments.
 */
#include "ui/OptionMenu.h"

std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            const SystemFacts& facts) {
  // The ticks are read from these, not from the options as stored, while the language below still
  // comes from the stored ones.
  const Options effective = EffectiveOptions(options, facts);
  std::vector<OptionMenuItem> items;
  for (const OptionRow& row : OptionTable) {
    if (!IsSwitch(row.option)) continue;
    items.push_back({row.option, Say(row.text, LanguageOf(options)),
                     SwitchOf(effective, row.option), CanChange(row.option, running, facts)});
  }
  return items;
}

std::vector<WindowMenuItem> WindowMenuItems(const std::vector<OptionMenuItem>& options,
                                            bool dialogsEnabled, Language language) {
  std::vector<WindowMenuItem> items;
  for (const OptionMenuItem& option : options) {
    items.push_back(
        {WindowCommand::Option, option.option, option.text, true, option.checked, option.enabled});
  }
  // Option::End stands in for an option, since the dialog lines switch none.
  items.push_back({WindowCommand::Details, Option::End, Say(Text::DetailsMenu, language), false,
                   false, dialogsEnabled});
  items.push_back({WindowCommand::Profiles, Option::End, Say(Text::ProfilesMenu, language), false,
                   false, dialogsEnabled});
  // Stays enabled even where dialogsEnabled is false, unlike the two lines above.
  items.push_back({WindowCommand::Bindings, Option::End, Say(Text::BindingsMenu, language), false,
                   false, true});
  return items;
}
