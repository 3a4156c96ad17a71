#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "ports/ProfileFile.h"
#include "settings/Bindings.h"
#include "settings/ConfIni.h"
#include "settings/MainSettings.h"
#include "settings/Options.h"
#include "settings/Profiles.h"
#include "settings/RunPlan.h"

// The settings as the program holds them: [Main], [Options], the per-program profiles and the
// bindings, read once when the window is made and written as the user changes them. The file
// is open from load() to release(); a write after the release opens it again (a log-off that
// another program refused leaves the window open).
class SettingsStore {
 public:
  explicit SettingsStore(ProfileFile& profile, std::string fileName = DefaultSettingsFile);

  // Opens the file and reads every section.
  void load();
  const MainSettings& main() const { return main_; }
  const Options& options() const { return options_; }
  const std::vector<Profile>& profiles() const { return profiles_; }
  const std::vector<Binding>& bindings() const { return bindings_; }
  // The runs as these settings make them, with the options as the system lets them act.
  RunPlan plan(const SystemFacts& facts) const;

  // Writes these keys of [Main] in the table's order, each filled in by `take` just before its
  // write: a refused write (IniWriteError), or a value `take` cannot take, leaves the keys
  // before it written and held, and the rest as they were.
  void writeMain(std::span<const MainKey> keys,
                 const std::function<void(MainKey, MainSettings&)>& take);
  // The window's place, written as it closes.
  void writePosition(std::int32_t top, std::int32_t left);
  // An option set: held at once, then written; a refused write raises IniWriteError and the
  // value still holds until the program ends.
  void setSwitch(Option option, bool on);
  void setNumber(Option option, std::uint32_t value);
  // The lists written whole; held only once written (a refused write raises IniWriteError and
  // leaves them as they were).
  void writeProfiles(const std::vector<Profile>& profiles);
  void writeBindings(const std::vector<Binding>& bindings);
  // Asks the system to write out its copy of the file, and closes it.
  void release();

 private:
  ConfIni& file();

  ProfileFile& profile_;
  std::string fileName_;
  std::optional<ConfIni> file_;
  MainSettings main_;
  Options options_;
  std::vector<Profile> profiles_;
  std::vector<Binding> bindings_;
};
