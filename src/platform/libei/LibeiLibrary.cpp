/*
 * Loads libei at run time and fills a table of its functions, so the program itself starts without
 * the library. Load and WhyNot share one handle, opened by whichever is called first. A caller
 * gets a table with every pointer set, or none at all.
 */
#include "platform/libei/LibeiLibrary.h"

#include <dlfcn.h>

namespace {

constexpr const char* kLibrary = "libei.so.1";

// The library stays loaded for the life of the process: what was taken from it is used to the
// end.
void* OpenLibrary() {
  // Opened once, on the first call: a failure is kept as well, so a library installed later is not
  // seen until the program restarts.
  static void* const handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
  return handle;
}

template <typename Function>
bool Take(void* handle, const char* name, Function& function) {
  // The type comes from the field, declared from libei.h, so name and field must belong together:
  // the cast would hide a mismatch.
  function = reinterpret_cast<Function>(dlsym(handle, name));
  return function != nullptr;
}

}  // namespace

std::optional<LibeiLibrary> LibeiLibrary::Load() {
  void* const handle = OpenLibrary();
  if (!handle) return std::nullopt;
  LibeiLibrary ei{};
  // The chain stops at the first missing name, leaving the later fields null from the initialiser.
  const bool complete =
      Take(handle, "ei_new_sender", ei.new_sender) && Take(handle, "ei_unref", ei.unref) &&
      Take(handle, "ei_configure_name", ei.configure_name) &&
      Take(handle, "ei_setup_backend_socket", ei.setup_backend_socket) &&
      Take(handle, "ei_get_fd", ei.get_fd) && Take(handle, "ei_dispatch", ei.dispatch) &&
      Take(handle, "ei_get_event", ei.get_event) && Take(handle, "ei_now", ei.now) &&
      Take(handle, "ei_event_get_type", ei.event_get_type) &&
      Take(handle, "ei_event_get_seat", ei.event_get_seat) &&
      Take(handle, "ei_event_get_device", ei.event_get_device) &&
      Take(handle, "ei_event_unref", ei.event_unref) &&
      Take(handle, "ei_seat_bind_capabilities", ei.seat_bind_capabilities) &&
      Take(handle, "ei_device_has_capability", ei.device_has_capability) &&
      Take(handle, "ei_device_ref", ei.device_ref) &&
      Take(handle, "ei_device_unref", ei.device_unref) &&
      Take(handle, "ei_device_start_emulating", ei.device_start_emulating) &&
      Take(handle, "ei_device_keyboard_key", ei.device_keyboard_key) &&
      Take(handle, "ei_device_button_button", ei.device_button_button) &&
      Take(handle, "ei_device_frame", ei.device_frame);
  if (!complete) return std::nullopt;
  return ei;
}

std::optional<std::string> LibeiLibrary::WhyNot() {
  if (!OpenLibrary()) {
    return std::string("libei is not installed (") + kLibrary +
           ": Debian 13 and Ubuntu 24.04 package it as libei1)";
  }
  // Asked only once the library has opened, so the two causes get different messages.
  if (!Load()) return std::string(kLibrary) + " lacks a function this program uses";
  return std::nullopt;
}
