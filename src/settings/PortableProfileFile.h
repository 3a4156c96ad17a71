#pragma once

#include "ports/FileOwner.h"
#include "ports/FolderLock.h"
#include "ports/ProfileFile.h"
#include "settings/IniDocument.h"

#include <functional>

// Profile-file access on systems that have no profile-file calls, over IniDocument. Reading
// never creates the file. Each write replaces the file whole (a temporary file beside it,
// then a rename), so a failure at any moment leaves the old file as it was. In a name without
// a slash, backslashes are folder separators, as in the Windows names the program uses. A
// write into a missing folder is refused, as the profile-file calls refuse it, unless the
// profile file is to make its folders.
//
// With a folder lock, each read-modify-replace holds the file's folder, so two programs writing
// at the same instant both land; a temporary file that a killed writer left is removed by the
// next writer that holds the lock. A name that is a symbolic link stays one: the write replaces
// the file it leads to, which keeps its mode and, given an owner port, its owner.
class PortableProfileFile : public ProfileFile {
 public:
  explicit PortableProfileFile(FolderLock* lock = nullptr, FileOwner* owner = nullptr,
                               bool makeFolders = false)
      : lock_(lock), owner_(owner), makeFolder_(makeFolders) {}

  std::string readString(const std::string& file, const std::string& section,
                         const std::string& key) override;
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override;
  bool writeSection(const std::string& file, const std::string& section,
                    const std::optional<SectionKeys>& keys) override;
  // Every write is already on the file.
  void flush(const std::string&) override {}

 private:
  // Reads the file, changes it and replaces it whole, under the folder lock; an edit that
  // answers false changed nothing, and nothing is written.
  bool change(const std::string& file, const std::function<bool(IniDocument&)>& edit);

  FolderLock* lock_;
  FileOwner* owner_;
  bool makeFolder_;
};
