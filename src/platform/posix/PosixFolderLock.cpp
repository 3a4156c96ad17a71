/*
 * Opens the folder and waits in flock until no other open descriptor holds it locked, then gives
 * the descriptor to a hold whose destruction closes it and so ends the lock.
 */
#include "platform/posix/PosixFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace {

class DescriptorHold : public FolderLock::Hold {
 public:
  explicit DescriptorHold(int descriptor) : descriptor_(descriptor) {}
  ~DescriptorHold() override { close(descriptor_); }
  DescriptorHold(const DescriptorHold&) = delete;
  DescriptorHold& operator=(const DescriptorHold&) = delete;

 private:
  int descriptor_;
};

}  // namespace

std::unique_ptr<FolderLock::Hold> PosixFolderLock::hold(const std::filesystem::path& folder) {
  // open fails on an empty name, so an empty path is taken as the current folder.
  const std::filesystem::path name = folder.empty() ? std::filesystem::path(".") : folder;
  const int descriptor = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  int result;
  do {
    // A signal handled during the wait ends flock with EINTR and no lock: only that failure is
    // tried again.
    result = flock(descriptor, LOCK_EX);
  } while (result != 0 && errno == EINTR);
  if (result != 0) {
    close(descriptor);
    return nullptr;
  }
  return std::make_unique<DescriptorHold>(descriptor);
}
