#pragma once

// The modifiers held with the punch key, always handled in this order.
struct ModifierSet {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const ModifierSet&) const = default;
};
