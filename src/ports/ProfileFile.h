#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

// The settings file: conf.ini in the current directory, in the form of a Windows name.
inline constexpr const char* DefaultSettingsFile = ".\\conf.ini";

// Access to INI files in the form of the Windows profile-file calls: every read and write goes
// straight to the named file.
class ProfileFile {
 public:
  virtual ~ProfileFile() = default;
  // The key's text, at most 2047 characters; empty when the file, section or key is missing.
  virtual std::string readString(const std::string& file, const std::string& section,
                                 const std::string& key) = 0;
  // Replaces or adds the key; false when the system refuses the write.
  virtual bool writeString(const std::string& file, const std::string& section,
                           const std::string& key, const std::string& value) = 0;
  // The keys of a section, in order, and their texts.
  using SectionKeys = std::vector<std::pair<std::string, std::string>>;
  // Replaces all a section holds with these keys in one write (adds the section where
  // missing); with none, removes the section. False when the system refuses the write.
  virtual bool writeSection(const std::string& file, const std::string& section,
                            const std::optional<SectionKeys>& keys) = 0;
  // Asks the system to write out any copy of the file it holds.
  virtual void flush(const std::string& file) = 0;
};
