#include "platform/x11/X11Keyboard.h"

#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>

#include "keys/XKeycodes.h"

namespace {

void ReleaseAll(Display* display, HeldKeyRecord& held) {
  for (std::uint8_t keycode : held.heldKeys()) {
    XTestFakeKeyEvent(display, keycode, False, CurrentTime);
    held.released(keycode);
  }
  for (std::uint8_t button : held.heldButtons()) {
    XTestFakeButtonEvent(display, button, False, CurrentTime);
    held.releasedButton(button);
  }
  // A round trip, not a flush: the program may end right after this, and whoever looks next
  // must find the server has taken every key-up already.
  XSync(display, False);
}

bool HasInputExtension2(Display* display) {
  int opcode, event, error;
  if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error)) return false;
  int major = 2, minor = 0;
  return XIQueryVersion(display, &major, &minor) == Success;
}

}  // namespace

X11Keyboard::X11Keyboard(Display* display, HeldKeyRecord& held)
    : display_(display),
      displayName_(DisplayString(display)),
      held_(held),
      inputExtension2_(HasInputExtension2(display)) {}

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

std::uint16_t X11Keyboard::buttonState(std::uint8_t virtualKey) {
  const unsigned button = XButtonOfVirtualKey(virtualKey);
  if (button == 0) return 0;
  const Window root = DefaultRootWindow(display_);
  Window rootReturn = 0, child = 0;
  if (inputExtension2_) {
    int pointer = 0;
    XIGetClientPointer(display_, None, &pointer);
    double rootX, rootY, x, y;
    XIButtonState buttons{};
    XIModifierState modifiers{};
    XIGroupState group{};
    if (!XIQueryPointer(display_, pointer, root, &rootReturn, &child, &rootX, &rootY, &x, &y,
                        &buttons, &modifiers, &group)) {
      return 0;
    }
    const bool down = static_cast<int>(button / 8) < buttons.mask_len &&
                      XIMaskIsSet(buttons.mask, static_cast<int>(button));
    XFree(buttons.mask);
    return down ? KeyDownBit : 0;
  }
  if (button > 5) return 0;
  int rootX, rootY, x, y;
  unsigned mask = 0;
  XQueryPointer(display_, root, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
  return (mask & (Button1Mask << (button - 1))) ? KeyDownBit : 0;
}

void X11Keyboard::sendButton(std::uint8_t virtualKey, bool up) {
  const unsigned button = XButtonOfVirtualKey(virtualKey);
  if (button == 0) return;
  // Marked and cleared as keys are.
  if (!up) held_.willPressButton(static_cast<std::uint8_t>(button));
  XTestFakeButtonEvent(display_, button, up ? False : True, CurrentTime);
  XFlush(display_);
  if (up) held_.releasedButton(static_cast<std::uint8_t>(button));
}

void X11Beeper::beep() {
  XBell(display_, 0);
  XFlush(display_);
}
