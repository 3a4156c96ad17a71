/*
 * Compiles a keymap with libxkbcommon and runs a key state beside it. FromText hands its context
 * and keymap to the constructor, and the object owns both from then on. Each key passed to
 * keyChanged moves the state, and the modifiers before and after are compared. The state knows
 * only the keys passed in, so every press needs its release.
 */
#include "platform/wayland/WaylandKeymap.h"

#include <cstdlib>

namespace {
// XKB's keycodes are the Linux input codes + 8.
constexpr std::uint32_t kXkbKeycodeOffset = 8;
}  // namespace

std::unique_ptr<WaylandKeymap> WaylandKeymap::FromText(const std::string& text) {
  xkb_context* context = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  if (!context) return nullptr;
  xkb_keymap* keymap = nullptr;
  if (!text.empty()) {
    keymap = xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                        XKB_KEYMAP_COMPILE_NO_FLAGS);
  }
  if (!keymap) keymap = xkb_keymap_new_from_names(context, nullptr, XKB_KEYMAP_COMPILE_NO_FLAGS);
  if (!keymap) {
    // No object owns the context yet, so it is let go here.
    xkb_context_unref(context);
    return nullptr;
  }
  return std::unique_ptr<WaylandKeymap>(new WaylandKeymap(context, keymap));
}

WaylandKeymap::WaylandKeymap(xkb_context* context, xkb_keymap* keymap)
    : context_(context), keymap_(keymap), state_(xkb_state_new(keymap)) {
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  text_.assign(text ? text : "");
  // The NUL counts in text_.size(), so an uploader can pass that size as the whole length.
  text_.push_back('\0');
  std::free(text);
}

WaylandKeymap::~WaylandKeymap() {
  xkb_state_unref(state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(context_);
}

std::optional<WaylandKeymap::Modifiers> WaylandKeymap::keyChanged(std::uint16_t inputKey,
                                                                  bool down) {
  const Modifiers before = modifiers();
  // Left Shift is input code 42, hence XKB keycode 50.
  xkb_state_update_key(state_, inputKey + kXkbKeycodeOffset, down ? XKB_KEY_DOWN : XKB_KEY_UP);
  const Modifiers after = modifiers();
  // A plain letter ends here; a Shift press alters `depressed` and is returned.
  if (after == before) return std::nullopt;
  return after;
}

WaylandKeymap::Modifiers WaylandKeymap::modifiers() const {
  return {xkb_state_serialize_mods(state_, XKB_STATE_MODS_DEPRESSED),
          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LATCHED),
          xkb_state_serialize_mods(state_, XKB_STATE_MODS_LOCKED),
          xkb_state_serialize_layout(state_, XKB_STATE_LAYOUT_EFFECTIVE)};
}
