/*
 * Holds a file as a list of lines, each with its own ending, and edits only the lines a change
 * concerns, so that text() joins the rest back unchanged. Nothing is indexed: findKey and
 * sectionEnd scan from the top at each call, and SectionName decides which lines are headers.
 * setValue changes or adds a single key, while replaceSection deals with every copy of a section.
 * Both write values as given, so a caller that needs outer white space or quotes kept passes them
 * through StoredValue first.
 */
#include "settings/IniDocument.h"

#include <algorithm>

#include "text/AsciiCase.h"
#include "text/Concat.h"

namespace {

constexpr std::size_t kMaxValueLength = 2047;

std::string_view WithoutLineEnding(std::string_view line) {
  // The line feed goes first, since a carriage return before it is last only once it is gone.
  if (line.ends_with('\n')) line.remove_suffix(1);
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The section name of a header line, or nothing when the line is no header.
std::optional<std::string_view> SectionName(std::string_view line) {
  const std::string_view content = Trimmed(WithoutLineEnding(line));
  if (!content.starts_with('[')) return std::nullopt;
  const std::string_view inner = content.substr(1);
  // Without a closing bracket find gives npos and the rest of the line is the name: [Main reads as
  // Main.
  return Trimmed(inner.substr(0, inner.find(']')));
}

bool IsBlank(std::string_view line) {
  return Trimmed(WithoutLineEnding(line)).empty();
}

// The profile calls drop one pair of matching quotes around a value.
std::string_view Unquoted(std::string_view value) {
  // A lone quote is both the first and the last character; the length check keeps it from passing
  // for a pair.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::string StoredValue(std::string_view value) {
  // Tries the reading rule on the value: abc survives and is stored bare, but "abc" would come
  // back as abc, so it is stored as ""abc"", of which reading drops one pair.
  if (Unquoted(Trimmed(value)) == value) return std::string(value);
  return Concat({"\"", value, "\""});
}

bool StorableValue(std::string_view value) {
  // The length is given because the set ends in a NUL, which would otherwise be taken for the
  // terminator.
  return value.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

IniDocument::IniDocument(std::string_view text) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (text.starts_with(kByteOrderMark)) {
    byteOrderMark_ = kByteOrderMark;
    text.remove_prefix(kByteOrderMark.size());
  }
  // The last line may lack an ending; the writing methods add one before they put a line after it.
  while (!text.empty()) {
    const auto end = text.find('\n');
    const auto length = end == std::string_view::npos ? text.size() : end + 1;
    lines_.emplace_back(text.substr(0, length));
    text.remove_prefix(length);
  }
}

std::optional<IniDocument::KeyLine> IniDocument::findKey(std::string_view section,
                                                         std::string_view key) const {
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i])) {
      // Set anew at each header, so a section that appears twice is searched in both places and
      // the first matching key wins.
      inSection = EqualIgnoringAsciiCase(*name, section);
      continue;
    }
    if (!inSection) continue;
    const std::string_view line = WithoutLineEnding(lines_[i]);
    const auto equals = line.find('=');
    if (equals != std::string_view::npos &&
        EqualIgnoringAsciiCase(Trimmed(line.substr(0, equals)), key)) {
      return KeyLine{i, equals + 1};
    }
  }
  return std::nullopt;
}

// Where a new key goes: one past the last line of the first matching section that is not blank, or
// just past its header if it holds nothing. A header at 0, a key at 1 and a blank line at 2 give
// 2, so the key lands before the blank line.
std::optional<std::size_t> IniDocument::sectionEnd(std::string_view section) const {
  std::optional<std::size_t> end;
  bool inSection = false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (const auto name = SectionName(lines_[i])) {
      if (inSection) return end;
      inSection = EqualIgnoringAsciiCase(*name, section);
      if (inSection) end = i + 1;
    } else if (inSection && !IsBlank(lines_[i])) {
      end = i + 1;
    }
  }
  return end;
}

std::optional<std::string> IniDocument::value(std::string_view section,
                                              std::string_view key) const {
  const auto found = findKey(section, key);
  if (!found) return std::nullopt;
  const std::string_view line = WithoutLineEnding(lines_[found->index]);
  const std::string_view value = Unquoted(Trimmed(line.substr(found->valueStart)));
  // Cut after trimming and unquoting, so the limit counts the bytes of the value alone.
  return std::string(value.substr(0, kMaxValueLength));
}

bool IniDocument::hasSection(std::string_view section) const {
  return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
    const auto name = SectionName(line);
    return name && EqualIgnoringAsciiCase(*name, section);
  });
}

void IniDocument::setValue(std::string_view section, std::string_view key, std::string_view value) {
  const std::string eol = lineEnding();
  if (const auto found = findKey(section, key)) {
    std::string& line = lines_[found->index];
    // The ending is taken from the line itself, so in a file of mixed endings a replaced value
    // leaves it as it was.
    const std::size_t endingLength = line.size() - WithoutLineEnding(line).size();
    const std::string ending = line.substr(line.size() - endingLength);
    line = Concat({std::string_view(line).substr(0, found->valueStart), value, ending});
    return;
  }
  const std::string keyLine = Concat({key, "=", value, eol});
  // A last line that ends in a carriage return already reads without it: only the line feed is
  // missing, and a whole second ending would leave that return inside the line.
  auto terminatePrevious = [&](std::size_t at) {
    if (at == 0 || lines_[at - 1].ends_with('\n')) return;
    lines_[at - 1] += lines_[at - 1].ends_with('\r') ? "\n" : eol;
  };
  if (const auto end = sectionEnd(section)) {
    terminatePrevious(*end);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(*end), keyLine);
    return;
  }
  terminatePrevious(lines_.size());
  lines_.push_back(Concat({"[", section, "]", eol}));
  lines_.push_back(keyLine);
}

void IniDocument::replaceSection(std::string_view section, const std::optional<Entries>& entries) {
  const std::string eol = lineEnding();
  std::vector<std::string> keyLines;
  if (entries) {
    for (const auto& [key, value] : *entries) keyLines.push_back(Concat({key, "=", value, eol}));
  }
  // Every copy of the section goes; the new keys take the first one's place.
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < lines_.size();) {
    const auto name = SectionName(lines_[i]);
    if (!name || !EqualIgnoringAsciiCase(*name, section)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end])) ++end;
    if (!first && entries) {
      first = i;
      // The blank lines that part it from the next section stay.
      std::size_t contentEnd = end;
      while (contentEnd > i + 1 && IsBlank(lines_[contentEnd - 1])) --contentEnd;
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i + 1),
                   lines_.begin() + static_cast<std::ptrdiff_t>(contentEnd));
      if (!lines_[i].ends_with('\n')) lines_[i] += lines_[i].ends_with('\r') ? "\n" : eol;
      lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(i + 1), keyLines.begin(),
                    keyLines.end());
      // Steps over the header and the new keys. A later copy is still found and, with first now
      // set, goes to the erase below.
      i += 1 + keyLines.size();
    } else {
      // The index stays put, as the erase moves the next header into its place.
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i),
                   lines_.begin() + static_cast<std::ptrdiff_t>(end));
    }
  }
  if (first || !entries) return;
  if (!lines_.empty() && !lines_.back().ends_with('\n')) {
    lines_.back() += lines_.back().ends_with('\r') ? "\n" : eol;
  }
  lines_.push_back(Concat({"[", section, "]", eol}));
  lines_.insert(lines_.end(), keyLines.begin(), keyLines.end());
}

std::string IniDocument::text() const {
  std::string text = byteOrderMark_;
  for (const std::string& line : lines_) text += line;
  return text;
}

std::string IniDocument::lineEnding() const {
  // One line that ends in CRLF is enough for added lines to end so too.
  const bool crlf = std::any_of(lines_.begin(), lines_.end(),
                                [](const std::string& line) { return line.ends_with("\r\n"); });
  return crlf ? "\r\n" : "\n";
}
