#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "ports/ProfileFile.h"
#include "text/Catalogue.h"

// Raised when the system refuses to write the settings file.
class IniWriteError : public InterfaceError {
 public:
  explicit IniWriteError(const std::string& file) : InterfaceError(Text::CannotWrite, file) {}
};

// The settings file. It keeps no copy: every read and write goes straight to the file.
class ConfIni {
 public:
  explicit ConfIni(ProfileFile& profile, std::string fileName = DefaultSettingsFile);

  std::int32_t ReadInteger(const std::string& section, const std::string& key,
                           std::int32_t defaultValue);
  // The key's text; empty where the file, the section or the key is missing.
  std::string ReadString(const std::string& section, const std::string& key);
  // Raises IniWriteError when the write is refused; keys written before stay written.
  void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
  // The section holds these keys and nothing else, written at once; with none, it is removed.
  // Raises IniWriteError when the write is refused.
  void WriteSection(const std::string& section,
                    const std::optional<ProfileFile::SectionKeys>& keys);
  // Asks the system to write out its copy of the file; the result is not examined.
  void UpdateFile();

 private:
  ProfileFile& profile_;
  std::string fileName_;
};
