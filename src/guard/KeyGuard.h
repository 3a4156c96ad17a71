#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "guard/HeldKeyRecord.h"

// What starts the Windows program in its guard role, before the two handles.
inline constexpr const char* kGuardRoleFlag = "--keyhammer-guard";

// How a guard ended, as its exit status.
enum class GuardOutcome : int {
  NothingHeld = 0,  // the program released everything itself
  SystemUnreachable = 1,
  Released = 2,  // the program ended holding keys; the guard released them
};

// Sends key-ups and button releases on the guard's own connection to the system.
class KeyReleaser {
 public:
  virtual ~KeyReleaser() = default;
  virtual void release(std::uint8_t key) = 0;
  virtual void releaseButton(std::uint8_t button) = 0;
};

// What the guard does once the program has ended. It reaches the system only when the record
// shows a key held, so an ordinary ending costs nothing; `connect` gives null when the system
// cannot be reached.
GuardOutcome ReleaseWhatTheProgramHeld(
    const HeldKeyRecord& record, const std::function<std::unique_ptr<KeyReleaser>()>& connect);
