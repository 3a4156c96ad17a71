#pragma once

#include <filesystem>

// Who owns a file, where the system has owners.
class FileOwner {
 public:
  virtual ~FileOwner() = default;
  // Gives `to` the owner and group of `from`, where this process may; otherwise leaves it.
  virtual void copyOwner(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
};
