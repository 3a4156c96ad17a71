/*
 * Builds a run's record from its pair, deriving the tick interval and button flag once.
 */
#include "engine/RunSettings.h"

#include "keys/MouseButtons.h"

RunSettings MakeRunSettings(const RunPair& pair) {
  return {pair,
          HalfInterval(pair.punchInterval),
          pair.options.mouseButtons && IsMouseButton(static_cast<std::uint8_t>(pair.punchKey)),
          {}};
}

RunSettings WithProfile(const RunPair& pair, const Profile& profile) {
  // Overlaid first, so both derived values follow the profile's settings.
  RunSettings settings = MakeRunSettings(Overlaid(pair, profile.settings));
  settings.profile = profile.name;
  return settings;
}
