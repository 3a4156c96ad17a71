/*
 * Lists marked keys and buttons in ascending order by loading one atomic byte at a time. This is
 * no snapshot: a mark changed during the scan may or may not be seen.
 */
#include "guard/HeldKeyRecord.h"

namespace {

template <std::size_t N>
std::vector<std::uint8_t> Held(const std::atomic<std::uint8_t> (&marks)[N]) {
  std::vector<std::uint8_t> held;
  for (unsigned i = 0; i < N; ++i) {
    if (marks[i].load() != 0) held.push_back(static_cast<std::uint8_t>(i));
  }
  return held;
}

}  // namespace

bool HeldKeyRecord::empty() const {
  return heldKeys().empty() && heldButtons().empty();
}

std::vector<std::uint8_t> HeldKeyRecord::heldKeys() const {
  return Held(keys_);
}

std::vector<std::uint8_t> HeldKeyRecord::heldButtons() const {
  return Held(buttons_);
}
