#include "platform/x11/X11Keyboard.h"

#include <X11/extensions/XTest.h>

#include "platform/x11/XKeycodes.h"

namespace {

void ReleaseAll(Display* display, HeldKeyRecord& held) {
  for (std::uint8_t keycode : held.heldKeys()) {
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    held.released(keycode);
  }
  // A round trip, not a flush: the program may end right after this, and whoever looks next
  // must find the server has taken every key-up already.
  XSync(display, False);
}

}  // namespace

X11Keyboard::X11Keyboard(Display* display, HeldKeyRecord& held)
    : display_(display), displayName_(DisplayString(display)), held_(held) {}

X11Keyboard::~X11Keyboard() {
  // Whatever path the program leaves by, nothing it pressed stays down in the server.
  ReleaseAll(display_, held_);
}

void X11Keyboard::releaseHeldKeysOnFreshConnection() {
  if (held_.empty()) return;
  Display* display = XOpenDisplay(displayName_.c_str());
  if (!display) return;  // the server is gone, and its keys with it
  ReleaseAll(display, held_);
  XCloseDisplay(display);
}

std::uint16_t X11Keyboard::keyState(std::int32_t code) {
  char keys[32];
  XQueryKeymap(display_, keys);
  for (unsigned keycode : XKeycodesOfVirtualKey(code)) {
    if ((keys[keycode / 8] >> (keycode % 8)) & 1) return KeyDownBit;
  }
  return 0;
}

void X11Keyboard::sendKey(std::uint8_t code, bool up, KeyScan) {
  const auto keycodes = XKeycodesOfVirtualKey(code);
  if (keycodes.empty()) return;
  const auto keycode = static_cast<std::uint8_t>(keycodes.front());
  // Marked before the key can be down and cleared only once its key-up has left for the
  // server, so a guard reading the record never misses a held key.
  if (!up) held_.willPress(keycode);
  XTestFakeKeyEvent(display_, keycode, up ? False : True, CurrentTime);
  XFlush(display_);
  if (up) held_.released(keycode);
}

void X11Beeper::beep() {
  XBell(display_, 0);
  XFlush(display_);
}
