#pragma once

#include <cstdint>
#include <vector>

#include "ports/KeyEventSource.h"

// The desktop's own global shortcuts, one for each check key (a Wayland desktop's portal): where
// they are offered, a shortcut's press and release are its key's, wherever the keyboard is.
class CheckKeyShortcuts {
 public:
  virtual ~CheckKeyShortcuts() = default;
  // Binds these keys (virtual-key codes) and no others, each with itself as the trigger the
  // desktop proposes to the user.
  virtual void bind(const std::vector<std::uint16_t>& keys) = 0;
  // Whether the key's shortcut is held now.
  virtual bool held(std::uint16_t key) const = 0;
  void setReceiver(KeyEventSource::Receiver receiver) { receiver_ = std::move(receiver); }

 protected:
  void tell(std::uint16_t key, bool down) const {
    if (receiver_) receiver_(key, down);
  }

 private:
  KeyEventSource::Receiver receiver_;
};
