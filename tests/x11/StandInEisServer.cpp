/*
 * Polls a libeis server on its own thread and turns what clients send into a record the tests can
 * read. That thread starts only if the socket could be set up; serve() waits for input and take()
 * drains the queue, answering connects and binds and storing key and button events under the
 * mutex. Readers get a copy from events(), and held() replays one.
 */
#include "StandInEisServer.h"

#include <libeis.h>
#include <poll.h>

#include <algorithm>
#include <set>
#include <utility>

#include "KeyhammerProcess.h"

StandInEisServer::StandInEisServer(const std::filesystem::path& socket)
    : server_(eis_new(nullptr)) {
  listening_ = server_ && eis_setup_backend_socket(server_, socket.c_str()) == 0;
  if (listening_) thread_ = std::thread([this] { serve(); });
}

StandInEisServer::~StandInEisServer() {
  stopping_ = true;
  // The thread uses server_, so it has to end before the unref; the 20 ms poll limit lets it
  // notice the flag without any input.
  if (thread_.joinable()) thread_.join();
  if (server_) eis_unref(server_);
}

void StandInEisServer::serve() {
  while (!stopping_) {
    pollfd ready{eis_get_fd(server_), POLLIN, 0};
    if (poll(&ready, 1, 20) > 0) take();
  }
}

void StandInEisServer::take() {
  eis_dispatch(server_);
  while (eis_event* event = eis_get_event(server_)) {
    switch (eis_event_get_type(event)) {
      case EIS_EVENT_CLIENT_CONNECT: {
        eis_client* client = eis_event_get_client(event);
        eis_client_connect(client);
        eis_seat* seat = eis_client_new_seat(client, "seat0");
        eis_seat_configure_capability(seat, EIS_DEVICE_CAP_KEYBOARD);
        eis_seat_configure_capability(seat, EIS_DEVICE_CAP_BUTTON);
        eis_seat_add(seat);
        eis_seat_unref(seat);
        ++connected_;
        break;
      }
      case EIS_EVENT_CLIENT_DISCONNECT:
        ++gone_;
        break;
      case EIS_EVENT_SEAT_BIND: {
        // This leaves the switch, not the loop, so the event is still unreferenced below.
        if (!eis_event_seat_has_capability(event, EIS_DEVICE_CAP_KEYBOARD)) break;
        eis_device* device = eis_seat_new_device(eis_event_get_seat(event));
        eis_device_configure_name(device, "stand-in keyboard and buttons");
        eis_device_configure_capability(device, EIS_DEVICE_CAP_KEYBOARD);
        eis_device_configure_capability(device, EIS_DEVICE_CAP_BUTTON);
        eis_device_add(device);
        eis_device_resume(device);
        eis_device_unref(device);
        break;
      }
      case EIS_EVENT_KEYBOARD_KEY:
      case EIS_EVENT_BUTTON_BUTTON: {
        const bool button = eis_event_get_type(event) == EIS_EVENT_BUTTON_BUTTON;
        // The client's time is in microseconds: 2500000 becomes 2500.0 ms.
        const Event arrived{
            button ? eis_event_button_get_button(event) : eis_event_keyboard_get_key(event), button,
            !(button ? eis_event_button_get_is_press(event)
                     : eis_event_keyboard_get_key_is_press(event)),
            NowMs(), static_cast<double>(eis_event_get_time(event)) / 1000.0};
        const std::lock_guard lock(mutex_);
        events_.push_back(arrived);
        break;
      }
      default:
        break;
    }
    eis_event_unref(event);
  }
}

std::vector<StandInEisServer::Event> StandInEisServer::events() const {
  const std::lock_guard lock(mutex_);
  return events_;
}

std::vector<std::uint32_t> StandInEisServer::held() const {
  // Replays the record in order: 28 down, 29 down, 28 up leaves {29}. A repeated press counts
  // once, and codes come back ascending.
  std::set<std::uint32_t> down;
  for (const Event& event : events()) {
    if (!event.up) {
      down.insert(event.code);
    } else {
      down.erase(event.code);
    }
  }
  return {down.begin(), down.end()};
}
