/*
 * Reads, writes and judges options through OptionTable: RowOf finds the row by its enumerator, and
 * the row's member pointer finds the field in Options. Stored choices and system facts stay apart,
 * since EffectiveOptions lays the facts over a copy and leaves the user's settings as they were.
 * Switches and numbers share the table, so a caller must know the kind before choosing SwitchOf or
 * NumberOf.
 */
#include "settings/Options.h"

#include "settings/IntegerText.h"

namespace {
constexpr const char* kOptionsSection = "Options";
}  // namespace

bool IsSwitch(Option option) {
  return std::holds_alternative<bool Options::*>(RowOf(option).member);
}

bool& SwitchOf(Options& options, Option option) {
  // The option must be a switch: std::get throws std::bad_variant_access for a number's row.
  return options.*std::get<bool Options::*>(RowOf(option).member);
}

bool SwitchOf(const Options& options, Option option) {
  return options.*std::get<bool Options::*>(RowOf(option).member);
}

std::uint32_t& NumberOf(Options& options, Option option) {
  return options.*std::get<std::uint32_t Options::*>(RowOf(option).member);
}

std::uint32_t NumberOf(const Options& options, Option option) {
  return options.*std::get<std::uint32_t Options::*>(RowOf(option).member);
}

std::vector<Option> NumberOptions() {
  std::vector<Option> numbers;
  for (const OptionRow& row : OptionTable) {
    if (!IsSwitch(row.option)) numbers.push_back(row.option);
  }
  return numbers;
}

bool IsSettled(Option option, const SystemFacts& facts) {
  const SettledBy& settled = RowOf(option).settled;
  // The null test comes first because a row that nothing settles holds a null member pointer,
  // which must not be applied.
  return settled.fact && facts.*settled.fact;
}

bool CanChange(Option option, bool running, const SystemFacts& facts) {
  return !IsSettled(option, facts) && (!running || RowOf(option).changesDuringRun);
}

Options EffectiveOptions(const Options& options, const SystemFacts& facts) {
  Options effective = options;
  for (const OptionRow& row : OptionTable) {
    // The table's static_assert allows a fact on switches only, so SwitchOf does not throw here.
    if (IsSettled(row.option, facts)) SwitchOf(effective, row.option) = row.settled.value;
  }
  return effective;
}

bool IsWithinLimit(Option option, std::uint32_t value) {
  const std::uint32_t limit = RowOf(option).limit;
  return limit == 0 || value <= limit;
}

std::uint32_t WithinLimit(Option option, std::uint32_t value) {
  return IsWithinLimit(option, value) ? value : RowOf(option).limit;
}

bool ReadOptionValue(const OptionRow& row, std::string_view text, Options& options) {
  const auto value = ParseInteger(text);
  if (!value) return false;
  if (const auto flag = std::get_if<bool Options::*>(&row.member)) {
    options.** flag = *value == 1;
  } else {
    // The sign is tested before the cast, or -1 would become 4294967295 and read as the limit. For
    // Jitter, "80" gives 50 and "-1" gives 0.
    NumberOf(options, row.option) =
        WithinLimit(row.option, *value > 0 ? static_cast<std::uint32_t>(*value) : 0);
  }
  return true;
}

Options ReadOptions(ConfIni& ini) {
  Options options;
  for (const OptionRow& row : OptionTable) {
    ReadOptionValue(row, ini.ReadString(kOptionsSection, row.key), options);
  }
  return options;
}

void WriteOption(ConfIni& ini, const Options& options, Option option) {
  const OptionRow& row = RowOf(option);
  if (const auto flag = std::get_if<bool Options::*>(&row.member)) {
    ini.WriteInteger(kOptionsSection, row.key, options.**flag ? 1 : 0);
  } else {
    // Numbers come from a field of at most six digits: they fit.
    ini.WriteInteger(kOptionsSection, row.key,
                     static_cast<std::int32_t>(NumberOf(options, option)));
  }
}
