#pragma once

#include <cstdint>
#include <functional>

// The system's key and mouse button events, as they happen, wherever the keyboard is. Each
// key or button that moves is told to the receiver, by its virtual-key code, down or up; the
// program says what it wants to hear.
class KeyEventSource {
 public:
  // What the program is told of. The mouse only where a button is to be heard: on some
  // systems the mouse's moves come along, and would wake the program at every one.
  enum class Heard { Nothing, Keys, KeysAndButtons };
  using Receiver = std::function<void(std::uint16_t key, bool down)>;

  virtual ~KeyEventSource() = default;
  // Whether the system can tell of its key events at all.
  virtual bool available() const = 0;
  virtual void listen(Heard heard) = 0;
  void setReceiver(Receiver receiver) { receiver_ = std::move(receiver); }
  // Told when the keyboard leaves every window the system sees keys in (XWayland's, when a
  // Wayland program takes it): a key down then is up from then on, though no release comes,
  // and the key state reads it so.
  void setOnKeysLetGo(std::function<void()> letGo) { letGo_ = std::move(letGo); }

 protected:
  // Each adapter tells every move here, and only here.
  void tell(std::uint16_t key, bool down) const {
    if (receiver_) receiver_(key, down);
  }
  void tellKeysLetGo() const {
    if (letGo_) letGo_();
  }

 private:
  Receiver receiver_;
  std::function<void()> letGo_;
};
