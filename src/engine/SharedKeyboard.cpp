/*
 * Passes each hand's presses and releases through one count per code, and sends on only those that
 * matter to the system.
 */
#include "engine/SharedKeyboard.h"

// Updates the hand's own mark and the shared count together. If two hands press 65, the count goes
// 0, 1, 2 and only the first press is sent; the releases take it to 1, then 0, and only the second
// is sent.
bool SharedKeyboard::Counted(std::bitset<256>& held, std::array<std::uint16_t, 256>& holders,
                             std::uint8_t code, bool up) {
  if (!up) {
    // Pressed again while held: the system sees it as this run sends it.
    if (held[code]) return true;
    held[code] = true;
    return holders[code]++ == 0;
  }
  if (!held[code]) return holders[code] == 0;
  held[code] = false;
  return --holders[code] == 0;
}

SharedKeyboard::Hand::~Hand() {
  for (unsigned code = 0; code < 256; ++code) {
    // Goes through the count like any release, so a key another hand holds stays down.
    if (keys_[code]) sendKey(static_cast<std::uint8_t>(code), true, {});
    if (buttons_[code]) sendButton(static_cast<std::uint8_t>(code), true);
  }
}

void SharedKeyboard::Hand::sendKey(std::uint8_t code, bool up, KeyScan scan) {
  if (Counted(keys_, shared_.keyHolders_, code, up)) shared_.keyboard_.sendKey(code, up, scan);
}

bool SharedKeyboard::Hand::sendsPhysicalKeys() const {
  return shared_.keyboard_.sendsPhysicalKeys();
}

void SharedKeyboard::Hand::sendButton(std::uint8_t button, bool up) {
  if (Counted(buttons_, shared_.buttonHolders_, button, up)) {
    shared_.keyboard_.sendButton(button, up);
  }
}
