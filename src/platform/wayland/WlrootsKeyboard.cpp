/*
 * Sends keys and buttons to the compositor through a virtual keyboard and, where offered, a
 * virtual pointer. Make prepares the seat's keymap and its shared-memory file, and the constructor
 * uploads it before any key can go out. Each key also runs through the local keymap state, whose
 * changed modifiers are sent after it. When the connection reports a new seat keymap,
 * followSeatKeymap uploads it and replaces that state. The connection is held by reference and
 * must outlive this object, whose destructor still uses it.
 */
#include "platform/wayland/WlrootsKeyboard.h"

#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>

#include "virtual-keyboard-unstable-v1-client-protocol.h"
#include "wlr-virtual-pointer-unstable-v1-client-protocol.h"

namespace {

// Milliseconds of the monotonic clock, as input events' times are.
std::uint32_t NowMs() {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  // 12 s and 345678901 ns give 12345. The 32-bit value wraps to 0 after about 49.7 days.
  return static_cast<std::uint32_t>(now.tv_sec * 1000 + now.tv_nsec / 1000000);
}

// The keymap in shared memory the compositor maps; -1 where none can be made.
int KeymapFile(const std::string& text) {
  const int fd = memfd_create("keyhammer-keymap", MFD_CLOEXEC);
  if (fd < 0) return -1;
  // A short write counts as failure too, since the compositor is told the full length and maps
  // that much.
  if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

std::unique_ptr<WlrootsKeyboard> WlrootsKeyboard::Make(WaylandConnection& connection,
                                                       HeldKeyRecord& held) {
  if (!connection.seat() || !connection.offers(kVirtualKeyboardProtocol)) return nullptr;
  auto keymap = WaylandKeymap::FromText(connection.seatKeymap());
  if (!keymap) return nullptr;
  // The steps that can fail come before the binds, so giving up leaves no bound manager behind.
  const int keymapFile = KeymapFile(keymap->text());
  if (keymapFile < 0) return nullptr;
  auto* keyboards = static_cast<zwp_virtual_keyboard_manager_v1*>(
      connection.bind(zwp_virtual_keyboard_manager_v1_interface, 1));
  // Null where the compositor has no virtual pointer: keys still work and emitButton does nothing.
  auto* pointers = static_cast<zwlr_virtual_pointer_manager_v1*>(
      connection.bind(zwlr_virtual_pointer_manager_v1_interface, 1));
  std::unique_ptr<WlrootsKeyboard> keyboard(
      new WlrootsKeyboard(connection, held, std::move(keymap), keymapFile, keyboards, pointers));
  // libwayland duplicated the descriptor when the keymap request was made, so this one can go.
  close(keymapFile);
  return keyboard;
}

WlrootsKeyboard::WlrootsKeyboard(WaylandConnection& connection, HeldKeyRecord& held,
                                 std::unique_ptr<WaylandKeymap> keymap, int keymapFile,
                                 zwp_virtual_keyboard_manager_v1* keyboards,
                                 zwlr_virtual_pointer_manager_v1* pointers)
    : EvdevSender(&held),
      connection_(connection),
      keymap_(std::move(keymap)),
      keyboards_(keyboards),
      keyboard_(
          zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(keyboards, connection.seat())),
      pointers_(pointers) {
  // Before any key: a key without a keymap is an error that ends the connection.
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymapFile,
                                 static_cast<std::uint32_t>(keymap_->text().size()));
  if (pointers_) {
    pointer_ = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(pointers_, connection.seat());
  }
  // The callback captures `this`, so the destructor has to clear it.
  connection_.onKeymapChanged([this] { followSeatKeymap(); });
  connection_.flush();
}

void WlrootsKeyboard::followSeatKeymap() {
  const std::string& seat = connection_.seatKeymap();
  // The seat tells this keyboard's own keymap back whenever it sends: nothing changed.
  if (seat + '\0' == keymap_->text()) return;
  auto keymap = WaylandKeymap::FromText(seat);
  // The text is compared again after compiling, because differently written keymaps can come out
  // the same. On this return and the next, the old keymap and its key state stay in use.
  if (!keymap || keymap->text() == keymap_->text()) return;
  const int keymapFile = KeymapFile(keymap->text());
  if (keymapFile < 0) return;
  zwp_virtual_keyboard_v1_keymap(keyboard_, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, keymapFile,
                                 static_cast<std::uint32_t>(keymap->text().size()));
  close(keymapFile);
  // The keys held stay held: their modifiers, as the new keymap makes them, are told at once.
  if (held()) {
    // The new state starts with no key down, so the held keys are pressed into it. The single
    // results are ignored, as the sum is sent once below.
    for (const std::uint8_t key : held()->heldKeys()) keymap->keyChanged(key, true);
  }
  const WaylandKeymap::Modifiers modifiers = keymap->modifiers();
  zwp_virtual_keyboard_v1_modifiers(keyboard_, modifiers.depressed, modifiers.latched,
                                    modifiers.locked, modifiers.group);
  // Replaced only after the upload, so that later keys are worked out by the keymap the compositor
  // now has.
  keymap_ = std::move(keymap);
  connection_.flush();
}

WlrootsKeyboard::~WlrootsKeyboard() {
  // First of all, so that no keymap change can reach an object being torn down.
  connection_.onKeymapChanged(nullptr);
  if (pointer_) zwlr_virtual_pointer_v1_destroy(pointer_);
  if (pointers_) zwlr_virtual_pointer_manager_v1_destroy(pointers_);
  zwp_virtual_keyboard_v1_destroy(keyboard_);
  zwp_virtual_keyboard_manager_v1_destroy(keyboards_);
  // The destroy requests are only queued until this sends them.
  connection_.flush();
}

void WlrootsKeyboard::emitKey(std::uint16_t key, bool up) {
  zwp_virtual_keyboard_v1_key(keyboard_, NowMs(), key,
                              up ? WL_KEYBOARD_KEY_STATE_RELEASED : WL_KEYBOARD_KEY_STATE_PRESSED);
  // Left Shift going down sends the key and then the modifiers; a letter typed after it sends only
  // its key, as the modifiers stay the same.
  if (const auto modifiers = keymap_->keyChanged(key, !up)) {
    zwp_virtual_keyboard_v1_modifiers(keyboard_, modifiers->depressed, modifiers->latched,
                                      modifiers->locked, modifiers->group);
  }
  connection_.flush();
}

void WlrootsKeyboard::emitButton(std::uint16_t button, bool up) {
  if (!pointer_) return;
  zwlr_virtual_pointer_v1_button(
      pointer_, NowMs(), button,
      up ? WL_POINTER_BUTTON_STATE_RELEASED : WL_POINTER_BUTTON_STATE_PRESSED);
  // Ends the group of pointer events, which tells the compositor that the button event is
  // complete.
  zwlr_virtual_pointer_v1_frame(pointer_);
  connection_.flush();
}

void WlrootsKeyboard::clearModifiers() {
  // Only the compositor is told: the state in keymap_ stays as the keys made it, and emitKey goes
  // on comparing against that.
  zwp_virtual_keyboard_v1_modifiers(keyboard_, 0, 0, 0, 0);
  connection_.flush();
}
