#pragma once

#include <systemd/sd-bus.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/dbus/DbusMenu.h"
#include "platform/dbus/DbusUserBus.h"
#include "ports/TrayIcon.h"

// The icon as a StatusNotifierItem on the session bus, the way KDE, the GNOME AppIndicator
// extension, XFCE and most bars take icons, with its menu (a DbusMenu) beside it. Where no
// StatusNotifierWatcher takes the item (none on the bus, or no bus at all), the fallback shows
// the icon instead; it comes back here when a watcher starts.
class DbusStatusNotifierItem : public TrayIcon {
 public:
  // The bus is reached when the icon is first shown.
  DbusStatusNotifierItem(TrayIcon& fallback, DbusUserBus& userBus);
  ~DbusStatusNotifierItem() override;
  DbusStatusNotifierItem(const DbusStatusNotifierItem&) = delete;
  DbusStatusNotifierItem& operator=(const DbusStatusNotifierItem&) = delete;

  void show(const TrayLook& look) override;
  void hide() override;

 private:
  static int OnWatcherOwner(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnRegistered(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnWatcherAsked(sd_bus_message* message, void* self, sd_bus_error* error);
  static int OnNameRequested(sd_bus_message* message, void* self, sd_bus_error* error);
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
  // What the item has on the bus is let go.
  void leaveBus();
  // Asks the watcher to take the item; the fallback shows it meanwhile only where none is.
  void registerWithWatcher();
  void useFallback(bool use);
  int appendPixmaps(sd_bus_message* reply) const;
  int appendToolTip(sd_bus_message* reply) const;
  void emit(const char* path, const char* interface, const char* signal);

  TrayIcon& fallback_;
  DbusUserBus& userBus_;
  int goneNumber_;
  // The user bus while the item is on it.
  sd_bus* bus_ = nullptr;
  sd_bus_slot* itemSlot_ = nullptr;
  sd_bus_slot* watcherMatch_ = nullptr;
  sd_bus_slot* registerCall_ = nullptr;
  sd_bus_slot* nameCall_ = nullptr;
  std::string name_;
  TrayLook look_;
  bool shown_ = false;
  bool onFallback_ = false;
  DbusMenu menu_;
};
