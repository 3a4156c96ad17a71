#include "engine/RunSettings.h"

#include "keys/MouseButtons.h"

RunSettings MakeRunSettings(std::int32_t punchKey, ModifierSet modifiers,
                            std::uint32_t tickInterval, const Options& options) {
  return {punchKey,
          modifiers,
          tickInterval,
          options,
          options.mouseButtons && IsMouseButton(static_cast<std::uint8_t>(punchKey)),
          {}};
}
