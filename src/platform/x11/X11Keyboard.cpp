#include "platform/x11/X11Keyboard.h"

#include <X11/extensions/XTest.h>
#include <unistd.h>

#include "keys/PhysicalKeys.h"
#include "platform/x11/XKeycode.h"

namespace {

std::set<unsigned>* g_held = nullptr;
char* g_displayName = nullptr;

int OnLostConnection(Display*) {
  X11Keyboard::ReleaseHeldKeysOnLostConnection();
  _exit(1);
}

}  // namespace

X11Keyboard::X11Keyboard(Display* display) : display_(display) {
  g_held = &held_;
  g_displayName = DisplayString(display);
  XSetIOErrorHandler(OnLostConnection);
}

X11Keyboard::~X11Keyboard() {
  // Whatever path the program leaves by, nothing it pressed stays down in the server.
  for (unsigned keycode : held_) XTestFakeKeyEvent(display_, keycode, False, CurrentTime);
  XFlush(display_);
  g_held = nullptr;
}

std::uint16_t X11Keyboard::keyState(std::int32_t code) {
  char keys[32];
  XQueryKeymap(display_, keys);
  for (std::uint16_t inputKey : InputKeysOfVirtualKey(code)) {
    const unsigned keycode = inputKey + XKeycodeOffset;
    if (keycode < 256 && (keys[keycode / 8] >> (keycode % 8)) & 1) return KeyDownBit;
  }
  return 0;
}

void X11Keyboard::sendKey(std::uint8_t code, bool up) {
  const auto inputKeys = InputKeysOfVirtualKey(code);
  if (inputKeys.empty()) return;
  const unsigned keycode = inputKeys.front() + XKeycodeOffset;
  XTestFakeKeyEvent(display_, keycode, up ? False : True, CurrentTime);
  XFlush(display_);
  if (up) {
    held_.erase(keycode);
  } else {
    held_.insert(keycode);
  }
}

void X11Keyboard::ReleaseHeldKeysOnLostConnection() {
  if (!g_held || g_held->empty() || !g_displayName) return;
  Display* display = XOpenDisplay(g_displayName);
  if (!display) return;  // the server is gone, and its keys with it
  for (unsigned keycode : *g_held) XTestFakeKeyEvent(display, keycode, False, CurrentTime);
  XFlush(display);
  XCloseDisplay(display);
}

void X11Beeper::beep() {
  XBell(display_, 0);
  XFlush(display_);
}
