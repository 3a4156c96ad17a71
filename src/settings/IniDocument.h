#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// The text to write for a value so that it reads back exactly: in quotes where the reading rule
// would change it (white space at either end, a pair of quotes around it). A value with a line
// break (a carriage return or a line feed) or a NUL cannot be stored at all.
std::string StoredValue(std::string_view value);
bool StorableValue(std::string_view value);

// The text of an INI file, read and changed the way the Windows profile-file calls do it:
// section and key names match without regard to ASCII case, a write replaces the value in
// place or adds the key (and the section) when missing, and every other line stays byte for
// byte as it was. A UTF-8 byte-order mark at the start (as Notepad writes one) is no part of the
// first line: it is passed over on reading and kept on writing.
class IniDocument {
 public:
  explicit IniDocument(std::string_view text);

  std::optional<std::string> value(std::string_view section, std::string_view key) const;
  bool hasSection(std::string_view section) const;
  void setValue(std::string_view section, std::string_view key, std::string_view value);
  // Replaces everything the section holds with these keys, in order (the section is added at
  // the end where missing); with none, removes the section, its header included.
  using Entries = std::vector<std::pair<std::string, std::string>>;
  void replaceSection(std::string_view section, const std::optional<Entries>& entries);
  std::string text() const;

 private:
  struct KeyLine {
    std::size_t index;
    std::size_t valueStart;  // offset of the first byte after '='
  };
  std::optional<KeyLine> findKey(std::string_view section, std::string_view key) const;
  std::optional<std::size_t> sectionEnd(std::string_view section) const;
  std::string lineEnding() const;

  std::string byteOrderMark_;
  std::vector<std::string> lines_;  // each with its own line ending, if it has one
};
