#pragma once

#include <cstdint>
#include <optional>

#include "guard/HeldKeyRecord.h"

// The guard is this same executable started in a guard role, so the program stays one file
// that runs alone. Only the program starts a guard: the role's command line carries two
// inherited handles, the program's process and the record's shared section.

// The guard role: waits, without polling, for the program's process to end, releases every key
// the record still shows held, and gives the guard's exit code. The handles are the values the
// program passed; none where one did not read.
int RunKeyGuard(std::optional<std::uint64_t> program, std::optional<std::uint64_t> section);

// Starts the guard beside this program. Gives the record to keep true: in a section shared
// with the guard, or in this process alone when the guard could not start.
HeldKeyRecord& StartKeyGuard();
