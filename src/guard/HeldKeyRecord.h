#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Which keys this program holds down in the system, kept where a guard process can read it
// (a shared page). The keyboard marks a key before it sends its key-down and clears it after it
// has sent its key-up, so the record is never behind the system: a key the system may still
// hold is always in it. Keys are the platform's own 8-bit numbers (X keycodes, Windows
// virtual keys).
class HeldKeyRecord {
 public:
  void willPress(std::uint8_t key) { held_[key].store(1, std::memory_order_seq_cst); }
  void released(std::uint8_t key) { held_[key].store(0, std::memory_order_seq_cst); }
  bool empty() const;
  std::vector<std::uint8_t> heldKeys() const;

 private:
  // Plain lock-free bytes: another process reads them, so no lock may live in the page.
  static_assert(std::atomic<std::uint8_t>::is_always_lock_free);
  std::atomic<std::uint8_t> held_[256]{};
};
