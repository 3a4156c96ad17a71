#include "desktop/ProgramName.h"

namespace {

// The files Wine (and Proton, a Wine) runs a Windows program with.
bool IsWineLoader(std::string_view file) {
  for (std::string_view loader : {"wine", "wine64", "wine-preloader", "wine64-preloader"}) {
    if (file == loader) return true;
  }
  return false;
}

}  // namespace

std::string FileNameOf(std::string_view path) {
  const auto slash = path.find_last_of("\\/");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string LinuxProgramName(std::string_view exe, std::string_view firstArgument,
                             std::string_view comm) {
  std::string file = FileNameOf(exe);
  // The kernel marks a file replaced since the process started.
  if (const auto deleted = file.find(" (deleted)"); deleted != std::string::npos) {
    file.erase(deleted);
  }
  if (IsWineLoader(file)) {
    // Wine also names the process after the program (cut to 15 bytes): the next best.
    if (std::string program = FileNameOf(firstArgument); !program.empty()) return program;
    if (!comm.empty()) return std::string(comm);
  }
  if (!file.empty()) return file;
  return std::string(comm);
}
