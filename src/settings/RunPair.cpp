#include "settings/RunPair.h"

RunPair WindowPair(const MainSettings& main, const Options& options) {
  return {
      main.checkKey, main.punchKey, main.punchInterval, {main.shift, main.ctrl, main.alt}, options};
}

RunPair Overlaid(const RunPair& pair, const RunOverrides& named) {
  RunPair overlaid = pair;
  overlaid.checkKey = named.checkKey.value_or(pair.checkKey);
  overlaid.punchKey = named.punchKey.value_or(pair.punchKey);
  overlaid.punchInterval = named.punchInterval.value_or(pair.punchInterval);
  overlaid.modifiers = {named.shift.value_or(pair.modifiers.shift),
                        named.ctrl.value_or(pair.modifiers.ctrl),
                        named.alt.value_or(pair.modifiers.alt)};
  Options& options = overlaid.options;
  options.hold = named.hold.value_or(options.hold);
  options.pressTime = named.pressTime.value_or(options.pressTime);
  options.count = named.count.value_or(options.count);
  options.jitter = named.jitter.value_or(options.jitter);
  options.scanCodes = named.scanCodes.value_or(options.scanCodes);
  return overlaid;
}

std::uint32_t HalfInterval(std::int32_t punchInterval) {
  return static_cast<std::uint32_t>(punchInterval) >> 1;
}

std::uint32_t ShownPunchInterval(std::int32_t punchInterval) {
  return HalfInterval(punchInterval) * 2;
}
