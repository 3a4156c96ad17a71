/*
 * Keeps each profile file as its whole text, keyed by name, and parses it anew with IniDocument on
 * every read and write. A test can therefore set or compare the raw text in files. Writes can be
 * made to fail after a chosen number.
 */
#pragma once

#include <map>
#include <string>

#include "ports/ProfileFile.h"
#include "settings/IniDocument.h"

// Profile files held in memory, with the same reading and writing rules as on disk.
class MemoryProfileFile : public ProfileFile {
 public:
  std::string readString(const std::string& file, const std::string& section,
                         const std::string& key) override {
    const auto found = files.find(file);
    // Looked up with find, so reading a missing file does not create it.
    if (found == files.end()) return {};
    return IniDocument(found->second).value(section, key).value_or(std::string());
  }
  bool writeString(const std::string& file, const std::string& section, const std::string& key,
                   const std::string& value) override {
    // With writesLeft at 2, two writes pass and the third returns false; a negative value is never
    // counted down.
    if (writesLeft == 0) return false;
    if (writesLeft > 0) --writesLeft;
    IniDocument document(files[file]);
    document.setValue(section, key, value);
    files[file] = document.text();
    return true;
  }
  bool writeSection(const std::string& file, const std::string& section,
                    const std::optional<SectionKeys>& keys) override {
    if (writesLeft == 0) return false;
    if (writesLeft > 0) --writesLeft;
    const auto found = files.find(file);
    IniDocument document(found == files.end() ? std::string() : found->second);
    // Removing a section that is not there succeeds without creating a file entry, though it still
    // uses up a write.
    if (!keys && !document.hasSection(section)) return true;
    document.replaceSection(section, keys);
    files[file] = document.text();
    return true;
  }
  void flush(const std::string& file) override { flushed[file] += 1; }

  std::map<std::string, std::string> files;
  std::map<std::string, int> flushed;
  int writesLeft = -1;  // how many more writes succeed; -1 for all of them
};
