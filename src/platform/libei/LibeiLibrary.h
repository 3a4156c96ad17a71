#pragma once

#include <libei.h>

#include <optional>
#include <string>

// libei, loaded when the program starts rather than linked: the program installs and runs where
// libei is not (Debian 12, say), and this backend says so then. The functions the backend uses,
// by their names in libei.h.
struct LibeiLibrary {
  // Nothing where libei.so.1 cannot be loaded or lacks one of them.
  static std::optional<LibeiLibrary> Load();
  // Why it cannot be loaded, for --list-inputs; nothing where it can.
  static std::optional<std::string> WhyNot();

  decltype(&::ei_new_sender) new_sender;
  decltype(&::ei_unref) unref;
  decltype(&::ei_configure_name) configure_name;
  decltype(&::ei_setup_backend_socket) setup_backend_socket;
  decltype(&::ei_get_fd) get_fd;
  decltype(&::ei_dispatch) dispatch;
  decltype(&::ei_get_event) get_event;
  decltype(&::ei_now) now;
  decltype(&::ei_event_get_type) event_get_type;
  decltype(&::ei_event_get_seat) event_get_seat;
  decltype(&::ei_event_get_device) event_get_device;
  decltype(&::ei_event_unref) event_unref;
  decltype(&::ei_seat_bind_capabilities) seat_bind_capabilities;
  decltype(&::ei_device_has_capability) device_has_capability;
  decltype(&::ei_device_ref) device_ref;
  decltype(&::ei_device_unref) device_unref;
  decltype(&::ei_device_start_emulating) device_start_emulating;
  decltype(&::ei_device_keyboard_key) device_keyboard_key;
  decltype(&::ei_device_button_button) device_button_button;
  decltype(&::ei_device_frame) device_frame;
};
