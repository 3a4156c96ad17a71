#include "ui/OptionMenu.h"

std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            const SystemFacts& facts) {
  const Options effective = EffectiveOptions(options, facts);
  std::vector<OptionMenuItem> items;
  for (const OptionRow& row : OptionTable) {
    if (!IsSwitch(row.option)) continue;
    items.push_back({row.option, Say(row.text, LanguageOf(options)),
                     SwitchOf(effective, row.option), CanChange(row.option, running, facts)});
  }
  return items;
}
