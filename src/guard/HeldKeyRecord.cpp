#include "guard/HeldKeyRecord.h"

bool HeldKeyRecord::empty() const {
  for (const auto& key : held_) {
    if (key.load() != 0) return false;
  }
  return true;
}

std::vector<std::uint8_t> HeldKeyRecord::heldKeys() const {
  std::vector<std::uint8_t> keys;
  for (unsigned key = 0; key < 256; ++key) {
    if (held_[key].load() != 0) keys.push_back(static_cast<std::uint8_t>(key));
  }
  return keys;
}
