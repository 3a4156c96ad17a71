/*
 * Checks the record before connecting, then releases keys and after them buttons. The record is
 * only read, so its marks remain after the releases.
 */
#include "guard/KeyGuard.h"

GuardOutcome ReleaseWhatTheProgramHeld(
    const HeldKeyRecord& record, const std::function<std::unique_ptr<KeyReleaser>()>& connect) {
  if (record.empty()) return GuardOutcome::NothingHeld;
  const std::unique_ptr<KeyReleaser> releaser = connect();
  if (!releaser) return GuardOutcome::SystemUnreachable;
  for (std::uint8_t key : record.heldKeys()) releaser->release(key);
  for (std::uint8_t button : record.heldButtons()) releaser->releaseButton(button);
  return GuardOutcome::Released;
}
