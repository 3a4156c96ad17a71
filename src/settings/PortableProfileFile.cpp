#include "settings/PortableProfileFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string_view>

#include "settings/IniDocument.h"
#include "text/Concat.h"

namespace fs = std::filesystem;

namespace {

// A name without a slash is in the form of a Windows name, its backslashes folder separators;
// any other is a path of this system's, taken byte for byte.
fs::path NativePath(std::string name) {
  if (name.find('/') == std::string::npos) std::replace(name.begin(), name.end(), '\\', '/');
  return fs::path(name);
}

// Makes the folder and any missing above it, each for this user alone (the XDG rule for a
// configuration folder).
void MakeFolder(const fs::path& folder) {
  std::error_code error;
  if (folder.empty() || fs::exists(folder, error)) return;
  MakeFolder(folder.parent_path());
  if (fs::create_directory(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
}

// Where a write lands: the file itself or, where the name is a symbolic link (dotfile managers
// keep settings so), the file it leads to, each link of a chain followed in turn, a relative
// one from its own folder. A loop is left as it is: reading it then fails, and so the write.
fs::path WriteTarget(const fs::path& path) {
  fs::path target = path;
  std::error_code error;
  for (int hop = 0; hop < 40 && fs::is_symlink(fs::symlink_status(target, error)); ++hop) {
    const fs::path next = fs::read_symlink(target, error);
    if (error) break;
    target = next.is_absolute() ? next : target.parent_path() / next;
  }
  return target;
}

// The file's bytes; empty text when it does not exist; nothing when it exists but cannot be
// read as a file.
std::optional<std::string> ReadWhole(const fs::path& path) {
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  if (status.type() == fs::file_type::not_found) return std::string();
  if (error || status.type() != fs::file_type::regular) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return std::move(bytes).str();
}

// A file the system would not let us write keeps its old content: opening it for appending
// tests that without touching it.
bool MayWrite(const fs::path& path) {
  std::error_code error;
  if (!fs::exists(path, error)) return true;
  return static_cast<bool>(std::ofstream(path, std::ios::binary | std::ios::app));
}

constexpr std::string_view kTemporarySuffix = ".tmp";

fs::path TemporaryBeside(const fs::path& path) {
  std::random_device random;
  fs::path temporary = path;
  temporary += Concat({kTemporarySuffix, std::to_string(random())});
  return temporary;
}

// Only while the folder is locked: no other writer can be between its write and its rename.
void RemoveStrayTemporaries(const fs::path& path) {
  const std::string prefix = Concat({path.filename().string(), kTemporarySuffix});
  const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (name.size() > prefix.size() && name.starts_with(prefix) &&
        name.find_first_not_of("0123456789", prefix.size()) == std::string::npos) {
      fs::remove(entry.path(), error);
    }
  }
}

bool ReplaceWhole(const fs::path& path, const std::string& text, FileOwner* owner) {
  const fs::path temporary = TemporaryBeside(path);
  std::error_code error;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    out.flush();
    if (!out) {
      fs::remove(temporary, error);
      return false;
    }
  }
  // The new file keeps the old one's mode and, where this process may set it, its owner.
  if (fs::exists(path, error)) {
    fs::permissions(temporary, fs::status(path, error).permissions(), error);
    if (owner) owner->copyOwner(path, temporary);
  }
  fs::rename(temporary, path, error);
  if (error) {
    fs::remove(temporary, error);
    return false;
  }
  return true;
}

}  // namespace

std::string PortableProfileFile::readString(const std::string& file, const std::string& section,
                                            const std::string& key) {
  const auto text = ReadWhole(NativePath(file));
  if (!text) return {};
  return IniDocument(*text).value(section, key).value_or(std::string());
}

bool PortableProfileFile::writeString(const std::string& file, const std::string& section,
                                      const std::string& key, const std::string& value) {
  return change(file, [&](IniDocument& document) {
    document.setValue(section, key, value);
    return true;
  });
}

bool PortableProfileFile::writeSection(const std::string& file, const std::string& section,
                                       const std::optional<SectionKeys>& keys) {
  return change(file, [&](IniDocument& document) {
    // Removing a section that is not there writes nothing (and creates no file).
    if (!keys && !document.hasSection(section)) return false;
    document.replaceSection(section, keys);
    return true;
  });
}

bool PortableProfileFile::change(const std::string& file,
                                 const std::function<bool(IniDocument&)>& edit) {
  const fs::path path = WriteTarget(NativePath(file));
  if (makeFolder_) MakeFolder(path.parent_path());
  const auto hold = lock_ ? lock_->hold(path.parent_path()) : nullptr;
  if (hold) RemoveStrayTemporaries(path);
  const auto text = ReadWhole(path);
  if (!text || !MayWrite(path)) return false;
  IniDocument document(*text);
  if (!edit(document)) return true;
  return ReplaceWhole(path, document.text(), owner_);
}
