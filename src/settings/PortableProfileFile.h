#pragma once

#include "platform/FolderLock.h"
#include "platform/ProfileFile.h"

// Profile-file access on systems that have no profile-file calls, over IniDocument. Reading
// never creates the file. Each write replaces the file whole (a temporary file beside it,
// then a rename), so a failure at any moment leaves the old file as it was. Backslashes in
// file names are folder separators, as in the Windows names the program uses.
//
// With a folder lock, each read-modify-replace holds the file's folder, so two programs writing
// at the same instant both land; a temporary file that a killed writer left is removed by the
// next writer that holds the lock.
class PortableProfileFile : public ProfileFile {
 public:
  explicit PortableProfileFile(FolderLock* lock = nullptr) : lock_(lock) {}

  std::string readString(const std::string& file, const std::string& section,
                         const std::string& key) override;
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  // Every write is already on the file.
  void flush(const std::string&) override {}

 private:
  FolderLock* lock_;
};
