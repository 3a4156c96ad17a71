#include "platform/posix/PosixFileOwner.h"

#include <sys/stat.h>
#include <unistd.h>

void PosixFileOwner::copyOwner(const std::filesystem::path& from, const std::filesystem::path& to) {
  struct stat original {};
  if (stat(from.c_str(), &original) != 0) return;
  // Only a process that may give files away (root) keeps the owner; any member of the file's
  // group keeps the group, which a shared file's other writers rely on. Owner and group are
  // asked for apart: a change of both is refused whole when either is.
  if (chown(to.c_str(), original.st_uid, original.st_gid) == 0) return;
  [[maybe_unused]] const int regrouped = chown(to.c_str(), static_cast<uid_t>(-1), original.st_gid);
}
