/*
 * Keeps the settings in memory and writes changes through one ConfIni, opened on first use and
 * closed by release(). load() fills the held values, and plan() works from them without touching
 * the file.
 */
#include "settings/SettingsStore.h"

SettingsStore::SettingsStore(ProfileFile& profile, std::string fileName)
    : profile_(profile), fileName_(std::move(fileName)) {}

ConfIni& SettingsStore::file() {
  if (!file_) file_.emplace(profile_, fileName_);
  return *file_;
}

void SettingsStore::load() {
  ConfIni& ini = file();
  main_ = ReadMainSettings(ini);
  options_ = ReadOptions(ini);
  profiles_ = ReadProfiles(ini);
  bindings_ = ReadBindings(ini);
}

RunPlan SettingsStore::plan(const SystemFacts& facts) const {
  // The effective options go only into the plan; options_ keeps what was set, and that is what
  // gets written.
  return PlanRuns(main_, EffectiveOptions(options_, facts), profiles_, bindings_);
}

void SettingsStore::writeMain(std::span<const MainKey> keys,
                              const std::function<void(MainKey, MainSettings&)>& take) {
  WriteMainSettings(file(), main_, keys, take);
}

void SettingsStore::writePosition(std::int32_t top, std::int32_t left) {
  main_.top = top;
  main_.left = left;
  WriteMainSettings(file(), main_, MainKeysWrittenAt(WrittenAt::Close));
}

void SettingsStore::setSwitch(Option option, bool on) {
  // Assigned first because WriteOption is given options_ to write from.
  SwitchOf(options_, option) = on;
  WriteOption(file(), options_, option);
}

void SettingsStore::setNumber(Option option, std::uint32_t value) {
  NumberOf(options_, option) = value;
  WriteOption(file(), options_, option);
}

void SettingsStore::writeProfiles(const std::vector<Profile>& profiles) {
  // Must come before the assignment: a write that throws then skips it.
  WriteProfiles(file(), profiles);
  profiles_ = profiles;
}

void SettingsStore::writeBindings(const std::vector<Binding>& bindings) {
  WriteBindings(file(), bindings);
  bindings_ = bindings;
}

void SettingsStore::release() {
  if (!file_) return;
  // Has to precede the reset, which destroys the ConfIni; a second release() returns early.
  file_->UpdateFile();
  file_.reset();
}
