/*
 * Converts between the settings records and a RunPair, and halves the punch interval for the
 * timer.
 */
#include "settings/RunPair.h"

RunPair WindowPair(const MainSettings& main, const Options& options) {
  return {
      main.checkKey, main.punchKey, main.punchInterval, {main.shift, main.ctrl, main.alt}, options};
}

RunPair Overlaid(const RunPair& pair, const RunOverrides& named) {
  // LayOverrides works on the records, so the pair is unpacked into them and packed again;
  // WindowPair drops the [Main] fields a pair lacks.
  MainSettings main;
  main.checkKey = pair.checkKey;
  main.punchKey = pair.punchKey;
  main.punchInterval = pair.punchInterval;
  main.shift = pair.modifiers.shift;
  main.ctrl = pair.modifiers.ctrl;
  main.alt = pair.modifiers.alt;
  Options options = pair.options;
  LayOverrides(named, main, options);
  return WindowPair(main, options);
}

std::uint32_t HalfInterval(std::int32_t punchInterval) {
  return static_cast<std::uint32_t>(punchInterval) >> 1;
}

std::uint32_t ShownPunchInterval(std::int32_t punchInterval) {
  // Cannot overflow: the half is at most 2147483647.
  return HalfInterval(punchInterval) * 2;
}
