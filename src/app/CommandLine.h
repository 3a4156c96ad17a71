#pragma once

#include <string>
#include <vector>

// What the Linux program's arguments ask for. The window takes none; --help and --version
// answer without opening it.
struct CommandLineRequest {
  enum class Action { OpenWindow, ShowHelp, ShowVersion, Refuse } action;
  std::string message;  // for Refuse: what was wrong
};

CommandLineRequest ReadCommandLine(const std::vector<std::string>& arguments);

// The usage text, ending in a newline.
std::string UsageText();

// Exit status of a refused command line.
inline constexpr int kUsageExitCode = 2;
