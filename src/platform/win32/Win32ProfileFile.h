#pragma once

#include "ports/ProfileFile.h"

// The system's profile-file calls, in their wide form: texts go in and come out as UTF-8, and
// the system keeps them in the file as it does (the ANSI code page of a file without a
// Unicode mark), so a conf.ini written by hand on that system reads as it shows.
class Win32ProfileFile : public ProfileFile {
 public:
  std::string readString(const std::string& file, const std::string& section,
                         const std::string& key) override;
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool writeSection(const std::string& file, const std::string& section,
                    const std::optional<SectionKeys>& keys) override;
  void flush(const std::string& file) override;
};
