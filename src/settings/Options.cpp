#include "settings/Options.h"

namespace {

constexpr const char* kSection = "Options";

struct OptionEntry {
  const char* key;
  bool Options::*flag;
};

// In the order of Option.
constexpr OptionEntry kEntries[] = {
    {"ScanCodes", &Options::scanCodes},
    {"Hold", &Options::hold},
    {"TopMost", &Options::topMost},
    {"LockWindow", &Options::lockWindow},
};

const OptionEntry& EntryOf(Option option) {
  return kEntries[static_cast<int>(option)];
}

}  // namespace

bool& OptionFlag(Options& options, Option option) {
  return options.*EntryOf(option).flag;
}

bool OptionFlag(const Options& options, Option option) {
  return options.*EntryOf(option).flag;
}

Options ReadOptions(ConfIni& ini) {
  Options options;
  for (Option option : AllOptions) {
    OptionFlag(options, option) = ini.ReadInteger(kSection, EntryOf(option).key, 0) == 1;
  }
  return options;
}

void WriteOption(ConfIni& ini, Option option, bool on) {
  ini.WriteInteger(kSection, EntryOf(option).key, on ? 1 : 0);
}
