/*
 * Compares two integrity levels; equal ones, or a missing one, give false.
 */
#include "desktop/IntegrityLevels.h"

bool RunsAbove(std::optional<std::uint32_t> theirs, std::optional<std::uint32_t> ours) {
  return theirs && ours && *theirs > *ours;
}
