/*
 * Binds KWin's fake input, introduces the program to it, and then sends each key or button change
 * as a request flushed at once. Make() is the only way in, so an instance has an input of version
 * 4 or later. The connection is held by reference and must outlive it, as the destructor still
 * flushes it.
 */
#include "platform/wayland/KdeFakeInput.h"

#include <wayland-client.h>

#include "fake-input-client-protocol.h"

std::unique_ptr<KdeFakeInput> KdeFakeInput::Make(WaylandConnection& connection,
                                                 HeldKeyRecord& held) {
  // Version 4 is the first with keys.
  auto* input =
      static_cast<org_kde_kwin_fake_input*>(connection.bind(org_kde_kwin_fake_input_interface, 4));
  if (!input) return nullptr;
  // bind() takes the lower of the wanted and the offered version: where 3 is offered, the proxy
  // has version 3 and is given back here.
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
    : EvdevSender(&held), connection_(connection), input_(input) {
  // Sends the introduction queued in Make() before any key can follow it.
  connection_.flush();
}

KdeFakeInput::~KdeFakeInput() {
  org_kde_kwin_fake_input_destroy(input_);
  connection_.flush();
}

void KdeFakeInput::emitKey(std::uint16_t key, bool up) {
  org_kde_kwin_fake_input_keyboard_key(
      input_, key, up ? WL_KEYBOARD_KEY_STATE_RELEASED : WL_KEYBOARD_KEY_STATE_PRESSED);
  // libwayland only buffers a request: without the flush the key would wait for some later one,
  // and its timing would be lost.
  connection_.flush();
}

void KdeFakeInput::emitButton(std::uint16_t button, bool up) {
  org_kde_kwin_fake_input_button(
      input_, button, up ? WL_POINTER_BUTTON_STATE_RELEASED : WL_POINTER_BUTTON_STATE_PRESSED);
  connection_.flush();
}
