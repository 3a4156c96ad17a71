#include "guard/KeyGuard.h"

GuardOutcome ReleaseWhatTheProgramHeld(
    const HeldKeyRecord& record, const std::function<std::unique_ptr<KeyReleaser>()>& connect) {
  const std::vector<std::uint8_t> keys = record.heldKeys();
  if (keys.empty()) return GuardOutcome::NothingHeld;
  const std::unique_ptr<KeyReleaser> releaser = connect();
  if (!releaser) return GuardOutcome::SystemUnreachable;
  for (std::uint8_t key : keys) releaser->release(key);
  return GuardOutcome::Released;
}
