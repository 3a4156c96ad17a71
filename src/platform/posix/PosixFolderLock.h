#pragma once

#include "ports/FolderLock.h"

// An advisory flock on the folder itself: no lock file is left beside the settings, and a
// writer that dies lets go of it with its last descriptor.
class PosixFolderLock : public FolderLock {
 public:
  std::unique_ptr<Hold> hold(const std::filesystem::path& folder) override;
};
