#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "guard/HeldKeyRecord.h"
#include "platform/evdev/EvdevSender.h"
#include "platform/wayland/WaylandConnection.h"
#include "platform/wayland/WaylandKeymap.h"

struct zwp_virtual_keyboard_manager_v1;
struct zwp_virtual_keyboard_v1;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

// Keys and buttons through the virtual keyboard and pointer that wlroots' compositors (sway,
// Hyprland, labwc, river, Wayfire) offer every program. One keyboard for the whole session,
// with the seat's own keymap: XWayland caches its keycodes, and a keymap of another keyboard
// would garble the keys its programs read. The compositor lets go of the keys a keyboard holds
// when its connection ends, but not of a pointer's buttons, nor of the modifier state it last
// told: every key and button held is kept in the record, for the guard to let go.
class WlrootsKeyboard : public EvdevSender {
 public:
  // Nothing where the compositor offers no virtual keyboard.
  static std::unique_ptr<WlrootsKeyboard> Make(WaylandConnection& connection, HeldKeyRecord& held);
  ~WlrootsKeyboard() override;

  // Tells the compositor that no modifier is down.
  void clearModifiers();
  // The seat's keymap uploaded anew where it changed: XWayland and every program read the
  // keys of whichever keyboard sent last by that keyboard's keymap.
  void followSeatKeymap();

 protected:
  // The key with its time; Shift, Ctrl and Alt are also told as the modifier state, which the
  // compositor passes on with the keys.
  void emitKey(std::uint16_t key, bool up) override;
  void emitButton(std::uint16_t button, bool up) override;

 private:
  WlrootsKeyboard(WaylandConnection& connection, HeldKeyRecord& held,
                  std::unique_ptr<WaylandKeymap> keymap, int keymapFile,
                  zwp_virtual_keyboard_manager_v1* keyboards,
                  zwlr_virtual_pointer_manager_v1* pointers);

  WaylandConnection& connection_;
  std::unique_ptr<WaylandKeymap> keymap_;
  zwp_virtual_keyboard_manager_v1* keyboards_;
  zwp_virtual_keyboard_v1* keyboard_;
  zwlr_virtual_pointer_manager_v1* pointers_;
  zwlr_virtual_pointer_v1* pointer_ = nullptr;
};

// The protocol a compositor must offer for this keyboard.
inline constexpr const char* kVirtualKeyboardProtocol = "zwp_virtual_keyboard_manager_v1";
