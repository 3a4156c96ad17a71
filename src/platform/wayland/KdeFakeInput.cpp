#include "platform/wayland/KdeFakeInput.h"

#include <wayland-client.h>

#include "fake-input-client-protocol.h"
#include "keys/PhysicalKeys.h"
#include "keys/XKeycodes.h"

std::unique_ptr<KdeFakeInput> KdeFakeInput::Make(WaylandConnection& connection,
                                                 HeldKeyRecord& held) {
  // Version 4 is the first with keys.
  auto* input =
      static_cast<org_kde_kwin_fake_input*>(connection.bind(org_kde_kwin_fake_input_interface, 4));
  if (!input) return nullptr;
  if (wl_proxy_get_version(reinterpret_cast<wl_proxy*>(input)) < 4) {
    org_kde_kwin_fake_input_destroy(input);
    return nullptr;
  }
  // KWin ignores every request of a client that has not said who it is and why.
  org_kde_kwin_fake_input_authenticate(input, "Keyhammer",
                                       "presses the keys you chose, at the rhythm you set");
  return std::unique_ptr<KdeFakeInput>(new KdeFakeInput(connection, held, input));
}

KdeFakeInput::KdeFakeInput(WaylandConnection& connection, HeldKeyRecord& held,
                           org_kde_kwin_fake_input* input)
    : connection_(connection), held_(held), input_(input) {
  connection_.flush();
}

KdeFakeInput::~KdeFakeInput() {
  org_kde_kwin_fake_input_destroy(input_);
  connection_.flush();
}

void KdeFakeInput::sendKey(std::uint8_t code, bool up, KeyScan) {
  const auto keys = InputKeysOfVirtualKey(code);
  if (!keys.empty()) sendInputKey(keys.front(), up);
}

void KdeFakeInput::sendButton(std::uint8_t button, bool up) {
  if (const std::uint16_t inputButton = InputButtonOfVirtualKey(button)) {
    sendInputButton(inputButton, up);
  }
}

void KdeFakeInput::sendInputKey(std::uint16_t key, bool up) {
  const auto keycode = static_cast<std::uint8_t>(XKeycodeOfInputKey(key));
  // Marked before the key can be down and cleared once its key-up has left, as X11's are.
  if (!up) held_.willPress(keycode);
  org_kde_kwin_fake_input_keyboard_key(
      input_, key, up ? WL_KEYBOARD_KEY_STATE_RELEASED : WL_KEYBOARD_KEY_STATE_PRESSED);
  connection_.flush();
  if (up) held_.released(keycode);
}

void KdeFakeInput::sendInputButton(std::uint16_t button, bool up) {
  const auto xButton =
      static_cast<std::uint8_t>(XButtonOfVirtualKey(VirtualKeyOfInputButton(button)));
  if (!up) held_.willPressButton(xButton);
  org_kde_kwin_fake_input_button(
      input_, button, up ? WL_POINTER_BUTTON_STATE_RELEASED : WL_POINTER_BUTTON_STATE_PRESSED);
  connection_.flush();
  if (up) held_.releasedButton(xButton);
}
