#include "platform/posix/PosixFileOwner.h"

#include <sys/stat.h>
#include <unistd.h>

void PosixFileOwner::copyOwner(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat original {};
  if (stat(from.c_str(), &original) != 0) return;
  // Refused unless this process may give the file away (root may); the file then stays its.
  [[maybe_unused]] const int changed = chown(to.c_str(), original.st_uid, original.st_gid);
}
