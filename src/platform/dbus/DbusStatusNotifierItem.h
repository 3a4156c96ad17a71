#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbus/DbusMenu.h"
#include "ports/TrayIcon.h"

// The icon as a StatusNotifierItem on the session bus, the way KDE, the GNOME AppIndicator
// extension, XFCE and most bars take icons, with its menu (a DbusMenu) beside it. Where no
// StatusNotifierWatcher takes the item (none on the bus, or no bus at all), the fallback shows
// the icon instead; it comes back here when a watcher starts.
class DbusStatusNotifierItem : public TrayIcon {
 public:
  // The bus is reached when the icon is first shown; `watch(fd, true)` is then given its
  // connection, for the event loop to call `process` when it is ready to read, and
  // `watch(fd, false)` takes it away when the connection ends (the bus went).
  DbusStatusNotifierItem(TrayIcon& fallback, std::function<void(int fd, bool watched)> watch);
  ~DbusStatusNotifierItem() override;
  DbusStatusNotifierItem(const DbusStatusNotifierItem&) = delete;
  DbusStatusNotifierItem& operator=(const DbusStatusNotifierItem&) = delete;

  void show(const TrayLook& look) override;
  void hide() override;

  // Takes what the bus has sent.
  void process();

 private:
  static int OnWatcherOwner(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnRegistered(sd_bus_message* message, void* self, sd_bus_error* error);
  static int GetProperty(sd_bus* bus, const char* path, const char* interface, const char* property,
                         sd_bus_message* reply, void* self, sd_bus_error* error);
  static int OnActivate(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnContextMenu(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnIgnored(sd_bus_message* message, void* self, sd_bus_error* error);

  // Reaches the session bus where it is not connected; false where there is none.
  bool connect();
  // The bus went: the connection is let go, the icon goes to the fallback, and the next look
  // shown tries the bus again.
  void dropConnection();
  // Asks the watcher to take the item; the fallback shows it meanwhile only where none is.
  void registerWithWatcher();
  void useFallback(bool use);
  int appendPixmaps(sd_bus_message* reply) const;
  int appendToolTip(sd_bus_message* reply) const;
  // What a call asks of the program runs after the bus is done with its messages: it may open
  // a menu or a box, whose loop takes the bus's next messages meanwhile.
  void later(std::function<void()> action) { pending_.push_back(std::move(action)); }
  void emit(const char* path, const char* interface, const char* signal);
  void flush() const;

  TrayIcon& fallback_;
  std::function<void(int fd, bool watched)> watch_;
  sd_bus* bus_ = nullptr;
  int busFd_ = -1;
  sd_bus_slot* itemSlot_ = nullptr;
  sd_bus_slot* watcherMatch_ = nullptr;
  sd_bus_slot* registerCall_ = nullptr;
  std::string name_;
  TrayLook look_;
  bool shown_ = false;
  bool onFallback_ = false;
  std::vector<std::function<void()>> pending_;
  DbusMenu menu_;
};
