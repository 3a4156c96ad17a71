#include "ui/OptionMenu.h"

namespace {

bool SettledBySystem(Option option, const SystemFacts& facts) {
  return (option == Option::ScanCodes && facts.physicalKeys) ||
         (option == Option::InstantCheck && facts.noKeyEvents);
}

}  // namespace

bool OptionMayChange(Option option, bool running, const SystemFacts& facts) {
  return !SettledBySystem(option, facts) && CanChange(option, running);
}

Options EffectiveOptions(const Options& options, const SystemFacts& facts) {
  Options effective = options;
  if (facts.physicalKeys) effective.scanCodes = true;
  if (facts.noKeyEvents) effective.instantCheck = false;
  return effective;
}

std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            const SystemFacts& facts) {
  const Options effective = EffectiveOptions(options, facts);
  std::vector<OptionMenuItem> items;
  for (const OptionRow& row : OptionTable) {
    if (!row.menuText) continue;
    items.push_back({row.option, row.menuText, SwitchOf(effective, row.option),
                     OptionMayChange(row.option, running, facts)});
  }
  return items;
}
