#pragma once

#include <filesystem>
#include <memory>

// Serialises the writers of the files in one folder, across processes.
class FolderLock {
 public:
  class Hold {
   public:
    virtual ~Hold() = default;
  };

  virtual ~FolderLock() = default;
  // Waits until no other writer holds the folder; it stays held until the returned object goes.
  // Null when the folder cannot be locked: the caller then writes as it would alone.
  virtual std::unique_ptr<Hold> hold(const std::filesystem::path& folder) = 0;
};
