/*
 * Passes each read and write of the settings straight to a ProfileFile under one file name, and
 * turns a refused write into IniWriteError.
 */
#include "settings/ConfIni.h"

#include "settings/IntegerText.h"

ConfIni::ConfIni(ProfileFile& profile, std::string fileName)
    : profile_(profile), fileName_(std::move(fileName)) {}

std::int32_t ConfIni::ReadInteger(const std::string& section, const std::string& key,
                                  std::int32_t defaultValue) {
  // The value is fetched as text and converted here, so the default is applied by IniIntegerValue
  // and not by the profile file.
  return IniIntegerValue(profile_.readString(fileName_, section, key), defaultValue);
}

std::string ConfIni::ReadString(const std::string& section, const std::string& key) {
  return profile_.readString(fileName_, section, key);
}

void ConfIni::WriteSection(const std::string& section,
                           const std::optional<ProfileFile::SectionKeys>& keys) {
  if (!profile_.writeSection(fileName_, section, keys)) throw IniWriteError(fileName_);
}

void ConfIni::WriteInteger(const std::string& section, const std::string& key, std::int32_t value) {
  if (!profile_.writeString(fileName_, section, key, std::to_string(value))) {
    throw IniWriteError(fileName_);
  }
}

void ConfIni::UpdateFile() {
  profile_.flush(fileName_);
}
