#pragma once

#include <cstdint>

#include "settings/RunOverrides.h"
#include "settings/RunPair.h"
#include "ui/Controls.h"

// The window's pair's values of the fields a binding or a profile may set for itself, as stored:
// what the dialogs show where the binding or profile names none.
struct RunFieldDefaults {
  std::int32_t punchInterval = 800;
  bool shift = false, ctrl = false, alt = false;
  std::uint32_t pressTime = 0;
  std::uint32_t count = 0;
};

// The values of those fields of the window's pair.
RunFieldDefaults FieldDefaults(const RunPair& window);

// The fields of a run that both the bindings and the per-program dialogs show: the modifiers,
// the cycle, the press time and the count.
struct RunFields {
  CheckBox& chkShift;
  CheckBox& chkCTRL;
  CheckBox& chkAlt;
  TextInput& txtPunchTime;
  TextInput& txtPressTime;
  TextInput& txtCount;

  // Each value the item names, else the window's.
  void show(const RunOverrides& named, const RunFieldDefaults& defaults) const;
  // A field the item names, or one that no longer shows the window's value, becomes the
  // item's own; one left at the window's value stays the window's. A number field that holds
  // no number leaves its value as it was; a cycle out of range is refused.
  void take(RunOverrides& named, const RunFieldDefaults& defaults) const;
};
