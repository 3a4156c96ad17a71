#pragma once

#include <cstdint>
#include <optional>

#include "engine/Rhythm.h"

// What comes next for the punch key.
enum class PunchStep { Press, Release };

// The times of a run's presses and releases on its grid. Times are grid time: ms from the
// grid's origin, where cycle n's grid point lies at n cycles; the engine tells the time it is
// at, so the schedule itself never reads a clock.
class PressSchedule {
 public:
  // A new grid with its first cycle at `origin`, its presses as the rhythm places them; a
  // cycle of 0 has none.
  void restart(Rhythm& rhythm, std::uint32_t cycle, std::int64_t origin = 0);
  // The grid begins again at `origin`, its rhythm and cycle kept.
  void restartAt(std::int64_t origin);
  // The next step due at `now`, taken off the schedule; nothing where none is due. A held
  // press is released before any other press; a press taken late still lasts at least 1 ms.
  std::optional<PunchStep> take(std::int64_t now);
  // When the next step is due.
  std::optional<std::int64_t> nextDue() const;
  // The press held now has ended early (the program let go of it): its release is no step any
  // more, and the next press comes on the grid.
  void endPress();
  // The run was held up until `now`: the press it held has ended, and the presses that were
  // due meanwhile are passed over; the next is the first on the grid at or after `now`.
  void skipTo(std::int64_t now);

 private:
  void planNext();

  Rhythm* rhythm_ = nullptr;
  std::int64_t cycle_ = 0;
  std::int64_t origin_ = 0;
  std::int64_t cycles_ = 0;  // cycles planned so far
  std::int64_t pressDue_ = 0;
  std::uint32_t pressLength_ = 0;
  std::optional<std::int64_t> releaseDue_;
};
