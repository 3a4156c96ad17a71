#pragma once

#include "platform/ProfileFile.h"

// The system's profile-file calls.
class Win32ProfileFile : public ProfileFile {
 public:
  std::string readString(const std::string& file, const std::string& section,
                         const std::string& key) override;
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  void flush(const std::string& file) override;
};
