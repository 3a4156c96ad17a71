#pragma once

#include <cstdint>
#include <optional>

// Whether a program of integrity level `theirs` runs above one of level `ours` (Windows'
// mandatory labels: low, medium, high, system), so that the system drops the keys ours sends to
// its windows. A level that cannot be read is not taken for higher.
bool RunsAbove(std::optional<std::uint32_t> theirs, std::optional<std::uint32_t> ours);
