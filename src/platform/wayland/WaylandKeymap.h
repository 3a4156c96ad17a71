#pragma once

#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

// A keyboard's keymap and the modifier state its keys make, as a Wayland compositor keeps them
// for a keyboard: what a virtual keyboard uploads, and the modifiers it must tell alongside
// its keys, since the compositor does not work them out from a virtual keyboard's keys.
class WaylandKeymap {
 public:
  struct Modifiers {
    std::uint32_t depressed = 0, latched = 0, locked = 0, group = 0;
    bool operator==(const Modifiers&) const = default;
  };

  // The keymap in XKB's text form; where it is empty or unreadable, the system's default (the
  // XKB_DEFAULT_* variables, else evdev rules with a US layout). Nothing where neither compiles.
  static std::unique_ptr<WaylandKeymap> FromText(const std::string& text);
  ~WaylandKeymap();
  WaylandKeymap(const WaylandKeymap&) = delete;
  WaylandKeymap& operator=(const WaylandKeymap&) = delete;

  // The keymap as uploaded: XKB's text form, with its closing NUL.
  const std::string& text() const { return text_; }
  // The modifiers after a key (a Linux input code) went down or up; nothing where they stay.
  std::optional<Modifiers> keyChanged(std::uint16_t inputKey, bool down);
  Modifiers modifiers() const;

 private:
  WaylandKeymap(xkb_context* context, xkb_keymap* keymap);

  xkb_context* context_;
  xkb_keymap* keymap_;
  xkb_state* state_;
  std::string text_;
};
