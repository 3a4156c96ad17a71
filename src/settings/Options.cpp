#include "settings/Options.h"

namespace {
constexpr const char* kSection = "Options";
}  // namespace

const OptionRow& RowOf(Option option) {
  return OptionTable[static_cast<std::size_t>(option)];
}

bool CanChange(Option option, bool running) {
  return !running || RowOf(option).changesDuringRun;
}

Options ReadOptions(ConfIni& ini) {
  Options options;
  for (const OptionRow& row : OptionTable) {
    options.*row.flag = ini.ReadInteger(kSection, row.key, 0) == 1;
  }
  return options;
}

void WriteOption(ConfIni& ini, const Options& options, Option option) {
  const OptionRow& row = RowOf(option);
  ini.WriteInteger(kSection, row.key, options.*row.flag ? 1 : 0);
}
