#include "platform/wayland/WaylandConnection.h"

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace {

// How long the compositor may take to answer at start before the program goes on without it.
constexpr int kStartAnswerMs = 2000;
// XKB's text keymap, the one format a keyboard's keymap comes in.
constexpr std::uint32_t kXkbV1Format = WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1;

void OnSyncDone(void* data, wl_callback* callback, std::uint32_t) {
  *static_cast<bool*>(data) = true;
  wl_callback_destroy(callback);
}
const wl_callback_listener kSyncListener = {OnSyncDone};

void OnEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
void OnRepeatInfo(void*, wl_keyboard*, std::int32_t, std::int32_t) {}

}  // namespace

std::unique_ptr<WaylandConnection> WaylandConnection::Open() {
  wl_display* display = wl_display_connect(nullptr);
  if (!display) return nullptr;
  std::unique_ptr<WaylandConnection> connection(new WaylandConnection(display));
  static const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};
  connection->registry_ = wl_display_get_registry(display);
  wl_registry_add_listener(connection->registry_, &kRegistryListener, connection.get());
  if (!connection->roundtrip(kStartAnswerMs)) return nullptr;
  // The seat's capabilities, then its keyboard's keymap: each a round trip.
  static const wl_seat_listener kSeatListener = {OnCapabilities, OnSeatName};
  connection->seat_ = static_cast<wl_seat*>(connection->bind(wl_seat_interface, 5));
  if (connection->seat_) {
    wl_seat_add_listener(connection->seat_, &kSeatListener, connection.get());
    if (!connection->roundtrip(kStartAnswerMs) || !connection->roundtrip(kStartAnswerMs)) {
      return nullptr;
    }
  }
  // The keyboard stays for its keymap alone: the program has no surface to take keys.
  return connection;
}

namespace {

void LetGo(wl_keyboard* keyboard) {
  if (wl_keyboard_get_version(keyboard) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
    wl_keyboard_release(keyboard);
  } else {
    wl_keyboard_destroy(keyboard);
  }
}

}  // namespace

WaylandConnection::WaylandConnection(wl_display* display) : display_(display) {}

WaylandConnection::~WaylandConnection() {
  if (keyboard_) LetGo(keyboard_);
  if (seat_) wl_seat_destroy(seat_);
  if (registry_) wl_registry_destroy(registry_);
  // What waits goes before the connection closes: the last key-ups included.
  wl_display_flush(display_);
  wl_display_disconnect(display_);
}

bool WaylandConnection::offers(const char* interfaceName) const {
  return std::any_of(globals_.begin(), globals_.end(),
                     [&](const Global& global) { return global.interface == interfaceName; });
}

void* WaylandConnection::bind(const wl_interface& interface, std::uint32_t version) {
  const auto found = std::find_if(globals_.begin(), globals_.end(), [&](const Global& global) {
    return global.interface == interface.name;
  });
  if (found == globals_.end()) return nullptr;
  return wl_registry_bind(registry_, found->name, &interface, std::min(version, found->version));
}

int WaylandConnection::fd() const {
  return wl_display_get_fd(display_);
}

// A round trip that gives up after `timeoutMs`: a compositor that does not answer at start
// must not hold the program.
bool WaylandConnection::roundtrip(int timeoutMs) {
  bool done = false;
  wl_callback* callback = wl_display_sync(display_);
  wl_callback_add_listener(callback, &kSyncListener, &done);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (!done && wl_display_get_error(display_) == 0) {
    while (wl_display_prepare_read(display_) != 0) wl_display_dispatch_pending(display_);
    if (done) {
      wl_display_cancel_read(display_);
      break;
    }
    wl_display_flush(display_);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd readable{wl_display_get_fd(display_), POLLIN, 0};
    const int ready = left.count() <= 0 ? 0 : poll(&readable, 1, static_cast<int>(left.count()));
    // A signal (the guard hears of its program's end by one) is no answer: wait on.
    if (ready < 0 && errno == EINTR) {
      wl_display_cancel_read(display_);
      continue;
    }
    if (ready <= 0) {
      wl_display_cancel_read(display_);
      break;
    }
    wl_display_read_events(display_);
    wl_display_dispatch_pending(display_);
  }
  // An answer that comes later finds nothing to tell.
  if (!done) wl_callback_destroy(callback);
  return done;
}

void WaylandConnection::takeEvents() {
  if (lostSeen_) return;
  if (wl_display_prepare_read(display_) == 0) wl_display_read_events(display_);
  wl_display_dispatch_pending(display_);
  checkLost();
}

void WaylandConnection::flush() {
  if (lostSeen_) return;
  if (wl_display_flush(display_) < 0 && errno == EAGAIN) {
    if (!writesWatched_ && watchWrites_) watchWrites_(true);
    writesWatched_ = true;
    return;
  }
  if (writesWatched_ && watchWrites_) watchWrites_(false);
  writesWatched_ = false;
  checkLost();
}

void WaylandConnection::onWritable() {
  flush();
}

void WaylandConnection::checkLost() {
  if (lostSeen_ || wl_display_get_error(display_) == 0) return;
  lostSeen_ = true;
  if (writesWatched_ && watchWrites_) watchWrites_(false);
  writesWatched_ = false;
  if (lost_) lost_();
}

void WaylandConnection::OnGlobal(void* data, wl_registry*, std::uint32_t name,
                                 const char* interface, std::uint32_t version) {
  static_cast<WaylandConnection*>(data)->globals_.push_back({name, interface, version});
}

// A global that goes (an output unplugged, a protocol the compositor stops offering) is no
// longer offered; what was bound of it already is the binder's.
void WaylandConnection::OnGlobalRemove(void* data, wl_registry*, std::uint32_t name) {
  auto& globals = static_cast<WaylandConnection*>(data)->globals_;
  std::erase_if(globals, [name](const Global& global) { return global.name == name; });
}

void WaylandConnection::OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* connection = static_cast<WaylandConnection*>(data);
  // The seat's last keyboard gone, its keymap stays what it was until another comes.
  if (!(capabilities & WL_SEAT_CAPABILITY_KEYBOARD)) {
    if (connection->keyboard_) LetGo(connection->keyboard_);
    connection->keyboard_ = nullptr;
    return;
  }
  if (connection->keyboard_) return;
  static const wl_keyboard_listener kKeyboardListener = {OnKeymap, OnEnter,     OnLeave,
                                                         OnKey,    OnModifiers, OnRepeatInfo};
  connection->keyboard_ = wl_seat_get_keyboard(seat);
  wl_keyboard_add_listener(connection->keyboard_, &kKeyboardListener, connection);
}

void WaylandConnection::OnKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd,
                                 std::uint32_t size) {
  auto* connection = static_cast<WaylandConnection*>(data);
  if (format == kXkbV1Format && size > 0) {
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      // The text ends with its NUL, which the keymap's size counts.
      const char* text = static_cast<const char*>(mapped);
      std::string keymap(text, strnlen(text, size));
      munmap(mapped, size);
      if (keymap != connection->seatKeymap_) {
        connection->seatKeymap_ = std::move(keymap);
        if (connection->keymapChanged_) connection->keymapChanged_();
      }
    }
  }
  close(fd);
}
