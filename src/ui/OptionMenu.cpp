#include "ui/OptionMenu.h"

bool OptionMayChange(Option option, bool running, bool physicalKeys) {
  if (option == Option::ScanCodes && physicalKeys) return false;
  return CanChange(option, running);
}

std::vector<OptionMenuItem> OptionMenuItems(const Options& options, bool running,
                                            bool physicalKeys) {
  std::vector<OptionMenuItem> items;
  for (const OptionRow& row : OptionTable) {
    if (!row.menuText) continue;
    const bool checked =
        SwitchOf(options, row.option) || (row.option == Option::ScanCodes && physicalKeys);
    items.push_back(
        {row.option, row.menuText, checked, OptionMayChange(row.option, running, physicalKeys)});
  }
  return items;
}
