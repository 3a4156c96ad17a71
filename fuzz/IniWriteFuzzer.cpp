// The INI engine on arbitrary file contents followed by one write: never crashes, reads back
// the value written, and keeps every other line: the old lines stay, in order, and what the
// write changed is one line replaced or the key (with its section) added. A byte-order mark is
// passed over on reading and kept on writing: it stays in front, and the lines are compared
// without it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings/IniDocument.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string WithoutByteOrderMark(const std::string& text) {
  return text.starts_with(kByteOrderMark) ? text.substr(kByteOrderMark.size()) : text;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::size_t next = end == std::string::npos ? text.size() : end + 1;
    lines.push_back(text.substr(start, next - start));
    start = next;
  }
  return lines;
}

std::string WithoutLineEnding(std::string line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string before(reinterpret_cast<const char*>(data), size);
  IniDocument document(before);
  document.setValue("Main", "ScanT", "1234");
  const std::string after = document.text();
  if (IniDocument(after).value("Main", "ScanT") != "1234") std::abort();

  if (before.starts_with(kByteOrderMark) != after.starts_with(kByteOrderMark)) std::abort();
  const auto oldLines = Lines(WithoutByteOrderMark(before));
  const auto newLines = Lines(WithoutByteOrderMark(after));
  // Walk both: equal lines match; one old line may be replaced; new lines may be added.
  std::size_t i = 0, j = 0;
  int replaced = 0, added = 0;
  while (i < oldLines.size() && j < newLines.size()) {
    if (oldLines[i] == newLines[j] ||
        (i + 1 == oldLines.size() &&
         WithoutLineEnding(oldLines[i]) == WithoutLineEnding(newLines[j]))) {
      ++i, ++j;  // the last line may have gained a line ending
    } else if (newLines.size() - j > oldLines.size() - i) {
      ++j, ++added;
    } else {
      ++i, ++j, ++replaced;
    }
  }
  added += static_cast<int>(newLines.size() - j);
  if (i != oldLines.size() || replaced > 1 || added > 2 || (replaced && added)) std::abort();
  return 0;
}
