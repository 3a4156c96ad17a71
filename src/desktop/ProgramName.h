#pragma once

#include <string>
#include <string_view>

// The file name of a path, Windows' or Unix's: what follows its last `\` or `/`.
std::string FileNameOf(std::string_view path);

// A Linux process's program file name, for per-program settings, from what /proc tells: the
// file it runs (`exe`, empty where it cannot be read), its first argument and its command name
// (`comm`). A Wine or Proton program runs Wine's loader, and Wine puts the Windows program's
// path in the first argument: that program's file name is the one taken. Where nothing else
// can be read, the command name.
std::string LinuxProgramName(std::string_view exe, std::string_view firstArgument,
                             std::string_view comm);
