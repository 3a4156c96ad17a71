#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct wl_display;
struct wl_registry;
struct wl_seat;
struct wl_keyboard;
struct wl_interface;

// The program's connection to the Wayland compositor of its session: the globals it offers,
// the seat and the seat's keymap. Nothing here waits on the compositor but the first round
// trips, each bounded; afterwards the event loop reads the connection when it is readable and
// writes it when it can take more.
class WaylandConnection {
 public:
  // The connection to $WAYLAND_DISPLAY with the compositor's globals and its seat's keymap
  // known; nothing where no compositor answers.
  static std::unique_ptr<WaylandConnection> Open();
  ~WaylandConnection();
  WaylandConnection(const WaylandConnection&) = delete;
  WaylandConnection& operator=(const WaylandConnection&) = delete;

  // Whether the compositor offers a global of this interface.
  bool offers(const char* interfaceName) const;
  // Binds the first global of the interface, at most at this version; nothing where there is
  // none.
  void* bind(const wl_interface& interface, std::uint32_t version);
  wl_seat* seat() const { return seat_; }
  // The keymap the compositor gives the seat's keyboard (XKB's text form); empty where the
  // seat has no keyboard. It follows the seat: a new layout, or another keyboard of the seat's
  // taking the keys, is told through `onKeymapChanged`.
  const std::string& seatKeymap() const { return seatKeymap_; }
  void onKeymapChanged(std::function<void()> changed) { keymapChanged_ = std::move(changed); }

  int fd() const;
  // Reads and handles what the compositor sent, without waiting.
  void takeEvents();
  // Sends what waits, without waiting: what the socket cannot take yet waits for the loop to
  // say it can (`onWritable`), through `watchWrites`.
  void flush();
  void onWritable();
  void watchWrites(std::function<void(bool)> watch) { watchWrites_ = std::move(watch); }
  // Sends what waits and waits, at most this long, until the compositor has handled it.
  bool sync(int timeoutMs) { return roundtrip(timeoutMs); }
  // Told once when the compositor is gone or ended the connection.
  void onLost(std::function<void()> lost) { lost_ = std::move(lost); }
  bool lost() const { return lostSeen_; }

 private:
  struct Global {
    std::uint32_t name;
    std::string interface;
    std::uint32_t version;
  };
  explicit WaylandConnection(wl_display* display);
  bool roundtrip(int timeoutMs);
  void checkLost();

  static void OnGlobal(void* data, wl_registry*, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnGlobalRemove(void* data, wl_registry*, std::uint32_t name);
  static void OnCapabilities(void* data, wl_seat*, std::uint32_t capabilities);
  static void OnSeatName(void*, wl_seat*, const char*) {}
  static void OnKeymap(void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size);

  wl_display* display_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  std::vector<Global> globals_;
  std::string seatKeymap_;
  bool writesWatched_ = false;
  bool lostSeen_ = false;
  std::function<void(bool)> watchWrites_;
  std::function<void()> lost_;
  std::function<void()> keymapChanged_;
};
