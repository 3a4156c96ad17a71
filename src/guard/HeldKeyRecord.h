#pragma once

#include <atomic>
#include <cstdint>
#include <vector>

// Which keys and mouse buttons this program holds down in the system, kept where a guard
// process can read it (a shared page). The keyboard marks a key before it sends its key-down
// and clears it after it has sent its key-up, so the record is never behind the system: a key
// the system may still hold is always in it. Keys and buttons are the sender's own numbers
// (X keycodes and buttons; Linux input codes below X11; Windows virtual keys).
class HeldKeyRecord {
 public:
  void willPress(std::uint8_t key) { keys_[key].store(1, std::memory_order_seq_cst); }
  void released(std::uint8_t key) { keys_[key].store(0, std::memory_order_seq_cst); }
  void willPressButton(std::uint8_t button) { buttons_[button % kButtons].store(1); }
  void releasedButton(std::uint8_t button) { buttons_[button % kButtons].store(0); }
  bool empty() const;
  std::vector<std::uint8_t> heldKeys() const;
  std::vector<std::uint8_t> heldButtons() const;

 private:
  static constexpr unsigned kButtons = 16;
  // Plain lock-free bytes: another process reads them, so no lock may live in the page.
  static_assert(std::atomic<std::uint8_t>::is_always_lock_free);
  std::atomic<std::uint8_t> keys_[256]{};
  std::atomic<std::uint8_t> buttons_[kButtons]{};
};
